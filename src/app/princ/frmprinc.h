#pragma once

#include "app/log/kv_log.h"
#include "app/startup/activation.h"
#include "data/data_module.h"
#include "platform/alerts.h"

#include <QMainWindow>

class QFrame;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace kv::app {

class VendaGridModel;

// The sale screen: title plate, item entry line, the grid of the sale's items
// (`dbgridprod` over `venda`), the footer with the customer, the customer's
// receivables and the total, and the operator label. Each activation runs
// AtivacaoTerminal; the screen closes or ends the program as it answers.
class Tfrmprinc : public QMainWindow {
    Q_OBJECT
public:
    // Exit codes of an orderly end other than the operator's closing.
    static constexpr int kSaidaEncerrada = 3;

    Tfrmprinc(AtivacaoTerminal& ativacao, data::DataModule& dados, platform::Alerts& alerts, KvLog& log,
              QWidget* parent = nullptr);
    ~Tfrmprinc() override;

    // 0 while nothing ended the program; kSaidaEncerrada after an activation
    // that closed the screen or ended the program.
    int codigoSaida() const { return codigoSaida_; }

    // Runs one activation now (the program calls it once the window is up;
    // later ones follow the window's own activation).
    void ativar();

    static QString arquivoGrid() { return QStringLiteral("gridkv.cnf"); }
    static QString arquivoCores() { return QStringLiteral("cores.xml"); }

signals:
    // The sale screen is ready for the first item.
    void pronta();
    // The program must end at once with this code.
    void encerrar(int codigo);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void montarTela();
    void aplicarCores();
    void aplicarAtivacao();
    void atualizarOperador();
    void carregarLayoutGrid();
    void salvarLayoutGrid();
    void selecionarVendedor();
    QString arquivoDoTerminal(const QString& nome) const;

    AtivacaoTerminal& ativacao_;
    data::DataModule& dados_;
    platform::Alerts& alerts_;
    KvLog& log_;
    VendaGridModel* modelo_;
    bool ativando_ = false;
    int codigoSaida_ = 0;

    QFrame* pntitulo;
    QLabel* lbtitulo;
    QLineEdit* edtref;
    QLineEdit* edtdescricao;
    QLineEdit* edtun;
    QLineEdit* edtqtde;
    QLineEdit* edtvalor;
    QLabel* lbdescontop;
    QLineEdit* edtdescontop;
    QLineEdit* edtsubtotal;
    QTableView* dbgridprod;
    QLineEdit* edtnomecliente;
    QLineEdit* edtvlcr;
    QLineEdit* edtpgto;
    QLabel* lboperador;
    QToolButton* btbuscafunc;
};

} // namespace kv::app
