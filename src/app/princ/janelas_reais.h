#pragma once
// The windows the sale screen opens in the running terminal.

#include "app/princ/janelas_da_venda.h"
#include "app/startup/activation.h"
#include "data/data_module.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "platform/launcher.h"
#include "sale/screens/contexto_busca.h"

namespace kv::app {

class JanelasReais final : public JanelasDaVenda {
public:
    JanelasReais(AtivacaoTerminal& ativacao, data::DataModule& dados, platform::Alerts& alerts,
                 const platform::HostIdentity& host, const platform::Clock& clock, platform::Launcher& launcher)
        : ativacao_(ativacao), dados_(dados), alerts_(alerts), host_(host), clock_(clock), launcher_(launcher) {}

    void vincular(QWidget* tela) override { tela_ = tela; }

    std::optional<sale::ProdutoCadastro> buscaProduto(const std::optional<sale::FiltroProdutos>& filtro,
                                                      int produtoAtual) override;
    std::optional<sale::ProdutoCadastro> similares(const QString& similar, int produtoAtual) override;
    std::optional<int> buscaCliente(int clienteAtual) override;
    void aniversario(const customers::AvisoAniversario& aviso) override;
    // The payment screen is not part of the terminal yet: nothing is shown
    // and the sale stays open.
    bool pagamento(const closing::ArgumentosPagamento& argumentos) override;
    // Until the price window is part of the terminal the price is asked in
    // the alert window: Enter sells the item, Esc leaves it.
    bool consultaPreco(const sale::ItemVenda& item) override;

    // The windows of these commands are not part of the terminal yet.
    void gaveta() override {}
    void pesagem() override {}
    void conferencia() override {}
    void dadosVenda() override {}
    void orcamentos() override {}
    void preVendas() override {}
    void utilitarios() override {}
    void fichaFinanceira() override {}
    void devolucoes() override {}
    void programacaoEntrega() override {}
    void preVenda(const QString&, bool) override {}

private:
    sale::ContextoBusca contextoBusca();

    AtivacaoTerminal& ativacao_;
    data::DataModule& dados_;
    platform::Alerts& alerts_;
    const platform::HostIdentity& host_;
    const platform::Clock& clock_;
    platform::Launcher& launcher_;
    QWidget* tela_ = nullptr;
};

} // namespace kv::app
