#pragma once
// The sale screen's windows answered from a script: what each was opened
// with is recorded, and the product search picks from the rows its filter
// really lists.

#include "app/princ/janelas_da_venda.h"
#include "sale/product_lookup.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace kv::app::test {

class JanelasRoteirizadas final : public JanelasDaVenda {
public:
    explicit JanelasRoteirizadas(data::Connection& shared) : produtos_(shared) {}

    // The row of the search window's list the operator picks (0 the first),
    // or nothing for "ESC - Voltar".
    std::optional<int> linhaDaBusca = 0;
    std::optional<int> clienteDaBusca;
    bool pagamentoFecha = false;
    bool vendeNaConsulta = true;
    // What the operator does in the sale-data and service windows.
    std::function<void(VendaNaTela)> nos_dados_venda = [](VendaNaTela) {};
    std::function<void(VendaNaTela)> na_venda_servico = [](VendaNaTela) {};
    // What the utilities do to the sale on the screen before they close.
    std::function<void()> nos_utilitarios = [] {};

    // Every window opened, by name, in order.
    QStringList abertas;
    QList<std::optional<sale::FiltroProdutos>> filtrosDaBusca;
    QList<sale::ArgumentosPagamento> pagamentos;
    QList<customers::AvisoAniversario> aniversarios;

    void vincular(QWidget*) override {}

    std::optional<sale::ProdutoCadastro> busca_produto(const std::optional<sale::FiltroProdutos>& filtro, int) override
    {
        abertas << QStringLiteral("buscaProduto");
        filtrosDaBusca << filtro;
        if (!linhaDaBusca)
            return std::nullopt;
        const auto lista =
            produtos_.lista(filtro.value_or(sale::FiltroProdutos{QStringLiteral("1=1"), {}}), sale::OrdemBusca::Descricao, 50);
        if (*linhaDaBusca >= int(lista.size()))
            return std::nullopt;
        return lista[size_t(*linhaDaBusca)];
    }
    std::optional<sale::ProdutoCadastro> similares(const QString& similar, int) override
    {
        abertas << QStringLiteral("similares");
        const auto lista = produtos_.similares(similar);
        return lista.empty() ? std::nullopt : std::optional(lista.back());
    }
    std::optional<int> busca_cliente(int) override
    {
        abertas << QStringLiteral("buscaCliente");
        return clienteDaBusca;
    }
    void aniversario(const customers::AvisoAniversario& aviso) override
    {
        abertas << QStringLiteral("aniversario");
        aniversarios << aviso;
    }
    bool pagamento(VendaNaTela, const sale::ArgumentosPagamento& argumentos) override
    {
        abertas << QStringLiteral("pagamento");
        pagamentos << argumentos;
        return pagamentoFecha;
    }
    bool consulta_preco(const sale::ItemVenda&) override
    {
        abertas << QStringLiteral("consultaPreco");
        return vendeNaConsulta;
    }
    void dados_venda(VendaNaTela venda) override
    {
        abertas << QStringLiteral("dadosVenda");
        nos_dados_venda(venda);
    }
    void venda_servico(VendaNaTela venda) override
    {
        abertas << QStringLiteral("vendaServico");
        na_venda_servico(venda);
    }
    PreVendaNaTela pre_venda_pelo_codigo(VendaNaTela, const QString& codigo, bool guardar) override
    {
        abertas << (guardar ? QStringLiteral("guardarPreVenda:") : QStringLiteral("carregarPreVenda:")) + codigo;
        return guardar ? PreVendaNaTela::Guardada : preVendaCarregada;
    }
    PreVendaNaTela busca_pre_venda(VendaNaTela, bool orcamentos) override
    {
        abertas << (orcamentos ? QStringLiteral("buscaOrcamentos") : QStringLiteral("buscaPreVendas"));
        return preVendaCarregada;
    }
    bool conferencia(VendaNaTela) override
    {
        abertas << QStringLiteral("conferencia");
        return false;
    }
    void movimentos_caixa() override { abertas << QStringLiteral("movimentosCaixa"); }
    void vencimentos_cliente(VendaNaTela) override { abertas << QStringLiteral("vencimentosCliente"); }
    DesfechoUtilitarios utilitarios(VendaNaTela) override
    {
        abertas << QStringLiteral("utilitarios");
        nos_utilitarios();
        return desfecho_utilitarios;
    }

    bool nfce_em_contingencia() override { return contingencias > 0; }
    void processar_nfce_pendentes() override
    {
        abertas << QStringLiteral("processarNfce");
        contingencias = 0;
    }

    // What loading a pre-sale or quote does to the sale.
    PreVendaNaTela preVendaCarregada = PreVendaNaTela::Nada;
    // What the utilities leave behind.
    DesfechoUtilitarios desfecho_utilitarios = DesfechoUtilitarios::Nada;
    // NFC-e waiting in contingency, as the panel's query would count them.
    int contingencias = 0;

private:
    sale::ProductLookup produtos_;
};

} // namespace kv::app::test
