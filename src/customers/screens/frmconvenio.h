#pragma once
// "Ficha financeira" ("Controle de convênio"): one customer's agreement
// account over a period, its totals, and the operations on it.

#include "customers/filtro_convenio.h"
#include "customers/lancamento_ficha.h"
#include "customers/screens/contexto_convenio.h"
#include "customers/totais_convenio.h"

#include <QDialog>

#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kv::customers {

inline const QString kClienteNaoEncontrado = QStringLiteral("Cliente não encontrado !!");
inline const QString kSemPendencias = QStringLiteral("Não há pendências ou cliente não selecionado !");
inline const QString kSelecaoNaoPermitePagamento = QStringLiteral("Não é possível efetuar a operação nesta seleção !");
inline const QString kNaoAutorizadoOperacao = QStringLiteral("Usuário não autorizado a realizar a operação !!");
inline const QString kClienteNaoSelecionadoCheque = QStringLiteral("Cliente não selecionado !");
inline const QString kSemLancamentoParaAlterar = QStringLiteral("Não existe lançamento para alterar !");

class Tfrmconvenio : public QDialog {
    Q_OBJECT
public:
    // Opens modally on the sale's customer (0 when none).
    static void executar(QWidget* parent, ContextoConvenio& ctx, int cliente);

    Tfrmconvenio(ContextoConvenio& ctx, int cliente, QWidget* parent = nullptr);
    ~Tfrmconvenio() override;

    void btokClick();            // "Ok": the filter is applied
    void btnovoClick();          // "INS- Novo"
    void btalterarClick();       // "ENTER - Alterar"
    void btapagarClick();        // "DEL - Apagar"
    void btconvenioClick();      // "F2 - Convênio"
    void btimprimirClick();      // "F5 - Imprimir"
    void btfecharClick();        // "F6 - Fechar conta"
    void btabaterClick();        // "F10 - Abater"
    void btchequeClick();        // "F11 - Cheque"
    void btdevedoresClick();     // "F3 - Devedores"
    void btimprimirresumoClick();  // "Imprimir resumo"
    void btresumirClick();       // "Resumir lançamentos"
    void btdevolverClick();      // "Devolver ítem"
    void btdescontoClick();      // "Aplicar desconto"

    FiltroConvenio filtro() const;
    const TotaisConvenio& totais() const { return totais_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHBoxLayout* montar_filtros();
    void montar_comandos();
    void soma();
    void mostrar_totais();
    void mostrar_resumo();
    void fechar_tabela();
    void cliente_enter();
    void definir_cliente(int codigo);
    void situacao(SituacaoConta situacao);
    void data_saiu(QLineEdit* campo);
    std::optional<LancamentoFicha> atual() const;
    // The payment screen's selection rule: open rows, no identifier.
    bool selecao_de_pagamento();
    bool autorizado_a_receber();
    // The table and totals again after an operation changed them.
    void reabrir();
    void editar(bool novo);

    ContextoConvenio& ctx_;
    int cliente_ = 0;
    SituacaoConta situacao_ = SituacaoConta::EmAberto;
    std::vector<LancamentoFicha> lancamentos_;
    TotaisConvenio totais_;
    QLineEdit* edtcliente;
    QLabel* lbnomecliente;
    QLineEdit* edtinicio;
    QLineEdit* edtfim;
    QLineEdit* edtid;
    QRadioButton* rbaberto;
    QRadioButton* rbquitado;
    QRadioButton* rbtudo;
    QTableWidget* dbgridconvenio;
    QTableWidget* dbgridresumo;
    QLabel* lbcompras;
    QLabel* lbcheques;
    QLabel* lbdevolucoes;
    QLabel* lbpagamentos;
    QLabel* lbajustes;
    QLabel* lbdesconto;
    QLabel* lbliquido;
    QWidget* pncomandos;
};

} // namespace kv::customers
