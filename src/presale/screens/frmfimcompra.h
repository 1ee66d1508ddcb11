#pragma once
// "Conferência de pré venda": a checker's badge and a pre-sale's code are
// scanned into "Identificador", the goods rung up on the sale screen are
// compared with the pre-sale's, and "ENTER - Ok" records the approval.

#include "platform/alerts.h"
#include "platform/clock.h"
#include "presale/conferencia_pre_venda.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace kv::presale {

class Tfrmfimcompra : public QDialog {
    Q_OBJECT
public:
    Tfrmfimcompra(ConferenciaPreVenda& conferencia, platform::Alerts& alerts, const platform::Clock& clock,
                  QWidget* parent = nullptr);

    // Shows the window; true when a conference was approved.
    static bool conferir(QWidget* parent, ConferenciaPreVenda& conferencia, platform::Alerts& alerts,
                         const platform::Clock& clock);

    QLineEdit* edtidentificador;
    QLabel* lbconferente;
    QLabel* lbprevenda;
    QTableWidget* dbgriditens;
    QWidget* pnitens;
    // The three hidden ticks: pre-sale loaded, items match, checker known.
    QCheckBox* ckcarregada;
    QCheckBox* ckitens;
    QCheckBox* ckconferente;
    QPushButton* btok;
    QPushButton* btvoltar;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ler_codigo();
    void cracha(const QString& codigo);
    void pre_venda(const QString& codigo);
    void mostrar_itens();
    void marcar();
    void ok();

    ConferenciaPreVenda& conferencia_;
    platform::Alerts& alerts_;
    const platform::Clock& clock_;
    std::optional<PreVendaAConferir> pre_;
    int conferente_ = 0;
};

} // namespace kv::presale
