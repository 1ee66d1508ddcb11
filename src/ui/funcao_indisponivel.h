#pragma once
// Keys and buttons whose windows this terminal does not have yet. A key
// tells the operator so in one short alert; a button is shown disabled with
// a hint that says the same. Neither ever silently does nothing.

#include "platform/alerts.h"

#include <QString>

class QWidget;

namespace kv::app {

inline const QString kFuncaoIndisponivel = QStringLiteral("Função não disponível nesta versão !");
inline const QString kDisponivelEmBreve = QStringLiteral("Disponível em breve");

// The alert of every such key.
void funcao_indisponivel(platform::Alerts& alerts);

// Disables the button and adds kDisponivelEmBreve to its hint.
void botao_indisponivel(QWidget& botao);

} // namespace kv::app
