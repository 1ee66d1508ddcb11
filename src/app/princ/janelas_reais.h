#pragma once
// The windows the sale screen opens in the running terminal.

#include "log/kv_log.h"
#include "app/princ/janelas_da_venda.h"
#include "app/princ/nfce_do_terminal.h"
#include "app/startup/ativacao_terminal.h"
#include "data/data_module.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "platform/launcher.h"
#include "payments/screens/cartao_do_terminal.h"
#include "closing/screens/terminal_do_pagamento.h"
#include "presale/carga_pre_venda.h"
#include "presale/pre_vendas.h"
#include "remote/screens/consultas_cadastro_reais.h"
#include "sale/screens/contexto_busca.h"

namespace kv::app {

class JanelasReais final : public JanelasDaVenda {
public:
    JanelasReais(AtivacaoTerminal& ativacao, data::DataModule& dados, platform::Alerts& alerts,
                 const platform::HostIdentity& host, const platform::Clock& clock, platform::Launcher& launcher,
                 const KvLog& log, NfceDoTerminal& nfce, payments::CartaoDoTerminal& cartao,
                 remote::ConsultasCadastroReais& consultas)
        : ativacao_(ativacao), dados_(dados), alerts_(alerts), host_(host), clock_(clock), launcher_(launcher),
          log_(log), nfce_(nfce), cartao_(cartao), consultas_(consultas) {}

    void vincular(QWidget* tela) override
    {
        tela_ = tela;
        consultas_.vincular(tela);
    }

    std::optional<sale::ProdutoCadastro> busca_produto(const std::optional<sale::FiltroProdutos>& filtro,
                                                      int produto_atual) override;
    std::optional<sale::ProdutoCadastro> similares(const QString& similar, int produto_atual) override;
    std::optional<int> busca_cliente(int clienteAtual) override;
    void aniversario(const customers::AvisoAniversario& aviso) override;
    bool pagamento(VendaNaTela venda, const sale::ArgumentosPagamento& argumentos) override;
    void dados_venda(VendaNaTela venda) override;
    void venda_servico(VendaNaTela venda) override;
    // Until the price window is part of the terminal the price is asked in
    // the alert window: Enter sells the item, Esc leaves it.
    bool consulta_preco(const sale::ItemVenda& item) override;
    PreVendaNaTela pre_venda_pelo_codigo(VendaNaTela venda, const QString& codigo, bool guardar) override;
    PreVendaNaTela busca_pre_venda(VendaNaTela venda, bool orcamentos) override;
    bool conferencia(VendaNaTela venda) override;
    void movimentos_caixa() override;
    DesfechoUtilitarios utilitarios(VendaNaTela venda) override;
    void vencimentos_cliente(VendaNaTela venda) override;
    bool nfce_em_contingencia() override;
    void processar_nfce_pendentes() override;

private:
    sale::ContextoBusca contexto_busca();
    std::optional<int> escolher_cliente(QWidget* parent, int clienteAtual);
    // "Recebimento não fiscal", on the titles of `cliente` (0: every customer).
    void receber_titulos(VendaNaTela venda, int cliente, const QString& nome);
    // The running terminal as the payment and sale-data windows see it;
    // nothing before an operator is in.
    std::optional<closing::TerminalDoPagamento> terminal(VendaNaTela venda);
    // "D - Lançar perdas": true when the goods were written off.
    bool lancar_perdas(data::OperatorSession& sessao);
    // "L - Controle de convenio": the financial record on the sale's customer.
    void controle_convenio(data::OperatorSession& sessao, VendaNaTela venda);
    presale::TerminalPreVenda terminal_pre_venda(VendaNaTela venda, data::OperatorSession& sessao);
    // F11 and F3 of the payment screen: the sale stored, its print choices
    // shown, the working tables emptied; false when nothing was stored.
    bool guardar_pre_venda(VendaNaTela venda, const closing::GuardaDoPagamento& guarda);
    bool guardar_orcamento(VendaNaTela venda, const closing::GuardaDoPagamento& guarda);
    // A loaded record's salesperson becomes the sale's.
    PreVendaNaTela carregada(const std::optional<presale::PreVendaCarregada>& carregada);

    AtivacaoTerminal& ativacao_;
    data::DataModule& dados_;
    platform::Alerts& alerts_;
    const platform::HostIdentity& host_;
    const platform::Clock& clock_;
    platform::Launcher& launcher_;
    const KvLog& log_;
    NfceDoTerminal& nfce_;
    payments::CartaoDoTerminal& cartao_;
    remote::ConsultasCadastroReais& consultas_;
    QWidget* tela_ = nullptr;
};

} // namespace kv::app
