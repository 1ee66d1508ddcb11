#pragma once
// What the card payment screens share: their bold, centred panels and the
// text they show while the operator deals with the card.

#include <QString>

class QLabel;
class QWidget;

namespace kv::payments {

inline const QString kAguardandoProcessamento =
    QStringLiteral("Aguardando processamento - Interativo com usuário...");

QLabel* painel_tef(const char* nome, int pontos, QWidget* pai);

} // namespace kv::payments
