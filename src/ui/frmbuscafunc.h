#pragma once

#include "ui/keyboard_dialog.h"
#include "data/operators/operator_directory.h"
#include "platform/alerts.h"

#include <QList>

#include <optional>

class QLineEdit;
class QTableWidget;

namespace kv::app {

// "Cadastro de Funcionários": the salesperson choice of the sale screen.
// Typing on the list searches by the beginning of the name; a character that
// matches no one beeps and is dropped. "ENTER - Ok" (or a double click) takes
// the current row, "ESC - Voltar" takes none.
class Tfrmbuscafunc : public KeyboardDialog {
    Q_OBJECT
public:
    // Positioned on `vendedorAtual` when it is 1 or more and on the list.
    Tfrmbuscafunc(QList<data::Funcionario> funcionarios, int vendedorAtual, platform::Alerts& alerts,
                  QWidget* parent = nullptr);

    // The chosen employee once the window has closed with "ENTER - Ok".
    std::optional<data::Funcionario> escolhido() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void procurar(const QString& texto);

    QList<data::Funcionario> funcionarios_;
    platform::Alerts& alerts_;
    QLineEdit* edtprocura;
    QTableWidget* dbgridfunc;
};

} // namespace kv::app
