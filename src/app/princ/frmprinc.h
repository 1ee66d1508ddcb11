#pragma once

#include "log/kv_log.h"
#include "app/princ/teclas_venda.h"
#include "app/startup/ativacao_terminal.h"
#include "data/data_module.h"
#include "platform/alerts.h"
#include "platform/clock.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace kv::app {

inline const QString kAvisoContingencia = QStringLiteral("NFC-es em contingência - Clique aqui para resolver");

class JanelasDaVenda;
class VendaGridModel;

// The sale screen: title plate, item entry line, the grid of the sale's items
// (`dbgridprod` over `venda`), the totals, the footer with the customer, the
// customer's receivables and "Total R$", the operator label and the toolbar.
// Each activation runs AtivacaoTerminal; the screen closes or ends the
// program as it answers. Keys are routed by the focused field to the item
// line (LinhaDeItem) and the sale's commands (ComandosVenda).
class Tfrmprinc : public QMainWindow {
    Q_OBJECT
public:
    // Exit codes of an orderly end other than the operator's closing.
    static constexpr int kSaidaEncerrada = 3;

    Tfrmprinc(AtivacaoTerminal& ativacao, data::DataModule& dados, platform::Alerts& alerts, KvLog& log,
              const platform::Clock& clock, JanelasDaVenda& janelas, QWidget* parent = nullptr);
    ~Tfrmprinc() override;

    // 0 while nothing ended the program; kSaidaEncerrada after an activation
    // that closed the screen or ended the program.
    int codigo_saida() const { return codigoSaida_; }

    // Runs one activation now (the program calls it once the window is up;
    // later ones follow the window's own activation).
    void ativar();

    static QString arquivo_grid() { return QStringLiteral("gridkv.cnf"); }
    static QString arquivo_cores() { return QStringLiteral("cores.xml"); }

signals:
    // The sale screen is ready for the first item.
    void pronta();
    // The program must end at once with this code.
    void encerrar(int codigo);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Venda;

    void montar_tela();
    void montar_barra();
    void aplicar_layout();
    void aplicar_cores();
    void aplicar_ativacao();
    void iniciar_venda();
    void atualizar_operador();
    void atualizar_venda();
    void selecionar_vendedor();
    void verificar_contingencias();
    QString arquivo_do_terminal(const QString& nome) const;

    FocoTecla foco_de(QObject* objeto) const;
    bool tecla(QObject* campo, QKeyEvent* evento);
    void executar(ComandoTecla comando, QWidget* campo);
    // Runs a command of the sale; an error of a database reaches the
    // operator as the engine's message.
    void protegido(const std::function<void()>& comando);
    void comando(ComandoTecla comando);
    // The item line back to the start, for the next sale.
    void nova_venda();
    qint64 linha_da_grade() const;

    AtivacaoTerminal& ativacao_;
    data::DataModule& dados_;
    platform::Alerts& alerts_;
    KvLog& log_;
    const platform::Clock& clock_;
    JanelasDaVenda& janelas_;
    VendaGridModel* modelo_;
    std::unique_ptr<Venda> venda_;
    bool ativando_ = false;
    int codigoSaida_ = 0;

    QFrame* pntitulo;
    QLabel* lbtitulo;
    QLabel* lbproduto;
    QLineEdit* edtref;
    QLineEdit* edtserie;
    QToolButton* btbusca;
    QLabel* lbdescricao;
    QLineEdit* edtdescricao;
    QToolButton* btaltdescricao;
    QLineEdit* edtun;
    QLineEdit* edtqtde;
    QLabel* lbqtdetotal;
    QLineEdit* edtvalor;
    QLabel* lbdescontop;
    QLineEdit* edtdescontop;
    QLabel* lbestoque;
    QLineEdit* edtsubtotal;
    QToolButton* btn_edt_serie;
    QLabel* lbbruto;
    QLabel* lbdesconto;
    QLabel* lbliquido;
    QTableView* dbgridprod;
    QFrame* pntele;
    QPushButton* pncontingencia;
    QFrame* pnrodape;
    QLineEdit* edtnomecliente;
    QLineEdit* edtvlcr;
    QLineEdit* edtpgto;
    QLabel* lboperador;
    QToolButton* btbuscafunc;
};

} // namespace kv::app
