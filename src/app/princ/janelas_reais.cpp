#include "app/princ/janelas_reais.h"

#include "core/numbers.h"
#include "customers/screens/contexto_clientes.h"
#include "customers/screens/frmavisoaniver.h"
#include "customers/screens/frmbuscacli.h"
#include "closing/screens/frmdadosvenda.h"
#include "closing/screens/frmvendaservico.h"
#include "sale/screens/frmbuscaserv.h"
#include "sale/screens/frmbuscaprod.h"
#include "sale/screens/frmsimilar.h"

namespace kv::app {

sale::ContextoBusca JanelasReais::contextoBusca()
{
    const data::OperatorSession* sessao = ativacao_.sessao();
    const bool infosProd = dados_.local().scalar(QStringLiteral("select KV_infos_prod from path")).toBool();
    return sale::ContextoBusca{dados_.shared(), alerts_, host_, clock_, sessao ? sessao->quemfez() : 0,
                               dados_.pasta_dados(), dados_.terminalFolder(), infosProd, {}, {}};
}

std::optional<sale::ProdutoCadastro> JanelasReais::buscaProduto(const std::optional<sale::FiltroProdutos>& filtro,
                                                                int produtoAtual)
{
    sale::ContextoBusca contexto = contextoBusca();
    return sale::Tfrmbuscaprod::pesquisar(tela_, contexto, filtro, produtoAtual);
}

std::optional<sale::ProdutoCadastro> JanelasReais::similares(const QString&, int produtoAtual)
{
    const std::optional<sale::ProdutoCadastro> atual = sale::ProductLookup(dados_.shared()).por_codigo(produtoAtual);
    if (!atual)
        return std::nullopt;
    sale::ContextoBusca contexto = contextoBusca();
    return sale::Tfrmsimilar::escolher(tela_, contexto, *atual);
}

std::optional<int> JanelasReais::escolherCliente(QWidget* parent, int clienteAtual)
{
    data::OperatorSession* sessao = ativacao_.sessao();
    if (!sessao)
        return std::nullopt;
    customers::ContextoClientes contexto{dados_.shared(), *sessao, alerts_, launcher_, dados_.terminalFolder(),
                                         dados_.pasta_dados()};
    return customers::Tfrmbuscacli::escolher(parent, contexto, clienteAtual);
}

std::optional<int> JanelasReais::buscaCliente(int clienteAtual)
{
    return escolherCliente(tela_, clienteAtual);
}

void JanelasReais::aniversario(const customers::AvisoAniversario& aviso)
{
    customers::Tfrmavisoaniver::mostrar(tela_, aviso);
}

std::optional<closing::TerminalDoPagamento> JanelasReais::terminal(VendaNaTela venda)
{
    data::OperatorSession* sessao = ativacao_.sessao();
    if (!sessao)
        return std::nullopt;
    closing::TerminalDoPagamento t{dados_.local(), dados_.shared(), venda.estado, *sessao,  alerts_,
                                   clock_,         host_,           log_,         dados_.terminalFolder(),
                                   ativacao_.turno(), {}, {}, {}, {}, {}};
    t.buscarCliente = [this](QWidget* parent, int selecionado) { return escolherCliente(parent, selecionado); };
    t.buscarServico = [this](QWidget* parent) {
        sale::ContextoBusca contexto = contextoBusca();
        return sale::Tfrmbuscaserv::escolher(parent, contexto);
    };
    t.somarVenda = [&linhas = venda.venda] { linhas.soma(); };
    t.consumidor = ativacao_.terminal_consumidor();
    return t;
}

bool JanelasReais::pagamento(VendaNaTela venda, const sale::ArgumentosPagamento& argumentos)
{
    std::optional<closing::TerminalDoPagamento> t = terminal(venda);
    return t && closing::pagar(tela_, *t, argumentos);
}

void JanelasReais::dadosVenda(VendaNaTela venda)
{
    if (std::optional<closing::TerminalDoPagamento> t = terminal(venda)) {
        closing::ContextoDados contexto = closing::contexto_dados(*t);
        closing::Tfrmdadosvenda::editar(tela_, contexto, venda.estado);
    }
}

void JanelasReais::vendaServico(VendaNaTela venda)
{
    if (std::optional<closing::TerminalDoPagamento> t = terminal(venda)) {
        closing::ContextoDados contexto = closing::contexto_dados(*t);
        closing::Tfrmvendaservico::vender(tela_, contexto);
    }
}

bool JanelasReais::consultaPreco(const sale::ItemVenda& item)
{
    return alerts_.ask(item.descricao,
                       QStringLiteral("R$ ") + core::formatNumber(item.valor, core::NumberRule::Dec2));
}

} // namespace kv::app
