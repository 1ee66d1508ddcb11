#pragma once

#include "platform/alerts.h"

#include <QDialog>

class QListWidget;

namespace kv::payments {

inline const QString kOpcaoInexistente = QStringLiteral("Não existe opção para o número digitado!");

// "Selecione uma opção": a menu of the card interface. Enter or a double
// click chooses the selected option, a digit 1 to 9 chooses that option at
// once, Esc cancels.
class Tfrmmenutefpaygo : public QDialog {
    Q_OBJECT
public:
    Tfrmmenutefpaygo(const QString& titulo, const QStringList& opcoes, platform::Alerts& alerts,
                     QWidget* parent = nullptr);

    // The option chosen, from 0; -1 when cancelled.
    int escolha() const { return escolha_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The list would take Enter and the digits for its own search.
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    bool tecla(int tecla);
    void escolher(int indice);

    platform::Alerts& alerts_;
    QListWidget* lista;
    int escolha_ = -1;
};

} // namespace kv::payments
