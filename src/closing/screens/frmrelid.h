#pragma once
// "Relação por ID": what a customer's agreement account still owes in a
// period, by identifier.

#include "closing/screens/contexto_dados.h"
#include "ui/keyboard_dialog.h"

class QLabel;
class QTableWidget;

namespace kv::closing {

class Tfrmrelid : public app::KeyboardDialog {
    Q_OBJECT
public:
    static void mostrar(QWidget* parent, ContextoDados& ctx, int cliente, const QDate& inicio, const QDate& fim);

    Tfrmrelid(ContextoDados& ctx, int cliente, const QDate& inicio, const QDate& fim, QWidget* parent = nullptr);

    void btimprimirClick();  // "F5 - Imprimir"
    void btexportarClick();  // "Exportar p/CSV (Excel)"

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ContextoDados& ctx_;
    int cliente_;
    QDate inicio_;
    QDate fim_;
    QTableWidget* dbgridid;
    QLabel* lbtotal;
};

} // namespace kv::closing
