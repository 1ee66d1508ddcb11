#pragma once
// "Fechamento de venda": the operator turns the total of an operation into
// payment lines, from the keyboard. The rules live in Pagamento; this screen
// routes keys to it and shows what it holds.

#include "closing/pagamento.h"

#include <QDialog>
#include <QList>

#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kv::closing {

class Tfrmfimg : public QDialog {
    Q_OBJECT
public:
    Tfrmfimg(ServicosPagamento servicos, ConfiguracaoPagamento configuracao, GanchosPagamento ganchos,
             const sale::ArgumentosPagamento& argumentos, QWidget* parent = nullptr);

    // Shows the screen modally with the terminal's `path` settings; true when
    // the operation was closed or stored as a pre-sale or quote.
    static bool executar(ServicosPagamento servicos, GanchosPagamento ganchos, const sale::ArgumentosPagamento& argumentos,
                         QWidget* parent = nullptr);

    Pagamento& pagamento() { return pagamento_; }

    void btfimClick();        // F12
    void btprevendaClick();   // F11
    void btorcamentoClick();  // F3
    void btdescontosClick();  // F5
    void btdadosClick();      // F2
    void alternar_vale();      // F8
    void desistir();          // Esc

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void montar_tela();
    void montar_planos_rapidos();
    void mostrar();
    void mostrar_linhas();
    void focar(Proximo proximo);
    // Runs an action of the operator; an engine error is shown, not thrown
    // through the window system.
    void seguro(const std::function<void()>& acao);
    bool tratar_tecla(QObject* watched, QKeyEvent* tecla);
    bool tecla_de_comando(int tecla);
    bool tecla_no_pagamento(QKeyEvent* tecla);
    bool enter_em(QObject* campo);
    void mover_foco(QObject* campo, int passo);
    void terminar(ResultadoFinal resultado);

    Pagamento pagamento_;
    QLabel* lbtitulo;
    QLineEdit* edtvenda;
    QLineEdit* edtminimo;
    QLineEdit* edtvldesconto_prod;
    QLineEdit* edtvljuros;
    QLineEdit* edtvldesconto;
    QLineEdit* edtvlserv;
    QLineEdit* edtdesconto;
    QLineEdit* edtvlarredondamento;
    QLineEdit* edtvltotal;
    QLineEdit* edtpgto;
    QLineEdit* edtformapgto;
    QLineEdit* edtpagamento;
    QLineEdit* edttroco;
    QLineEdit* edtvlvale;
    QLineEdit* edtcodigocliente;
    QLineEdit* edtnomecliente;
    QLineEdit* edtvendedor;
    QLineEdit* edtnomevendedor;
    QLineEdit* edtid;
    QFrame* painel;
    QLineEdit* edtjuro;
    QLineEdit* edtdesdobra;
    QLineEdit* edtqtde;
    QLineEdit* edtperiodo;
    QLineEdit* edtpartida;
    QFrame* pnparcelamento;
    std::array<QPushButton*, 15> btforma{};
    QTableWidget* dbgridpgto;
    QCheckBox* cbvale;
    QPushButton* btfim;
    QPushButton* btprevenda;
    QPushButton* btorcamento;
    QList<QLineEdit*> ordem_;        // the fields Enter, Up and Down walk
    QList<QLineEdit*> ordemPainel_;  // the instalment panel's
};

} // namespace kv::closing
