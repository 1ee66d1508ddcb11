#pragma once
// "Listagem de clientes devedores": what each customer owes on the agreement
// account against his limit; the one chosen opens in the financial record.

#include "customers/devedores.h"
#include "customers/screens/contexto_convenio.h"
#include "ui/keyboard_dialog.h"

#include <optional>

class QLabel;
class QTableWidget;

namespace kv::customers {

class Tfrmdev : public app::KeyboardDialog {
    Q_OBJECT
public:
    // The customer chosen with "ENTER - Ok"; nothing with "ESC - Voltar".
    static std::optional<int> escolher(QWidget* parent, ContextoConvenio& ctx);

    Tfrmdev(ContextoConvenio& ctx, QWidget* parent = nullptr);

    std::optional<int> escolhido() const;
    void btimprimirClick(); // "F5 - Imprimir"

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ContextoConvenio& ctx_;
    ListagemDevedores listagem_;
    QList<QStringList> linhas_;  // the grid's rows as shown, for the export
    QTableWidget* dbgriddevedores;
    QLabel* lbtotal;
    QLabel* lblimite;
    QLabel* lbsaldo;
};

} // namespace kv::customers
