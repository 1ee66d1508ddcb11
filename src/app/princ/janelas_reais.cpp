#include "app/princ/janelas_reais.h"

#include "app/princ/abertura_movimentos_caixa.h"
#include "app/princ/documentos_do_terminal.h"
#include "app/princ/email_da_venda.h"
#include "app/princ/frmfiscal.h"
#include "payments/screens/pix/pagamento_pix_terminal.h"
#include "cash/screens/frmresumo.h"
#include "cash/screens/frmturnos.h"
#include "cash/screens/frmsuprimento.h"
#include "closing/screens/frmformas.h"
#include "platform/raw_text_printer.h"
#include "purchasing/perdas.h"
#include "platform/system_raw_printer.h"
#include "ui/guarda_erro_banco.h"

#include <QCoreApplication>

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

sale::ContextoBusca JanelasReais::contexto_busca()
{
    const data::OperatorSession* sessao = ativacao_.sessao();
    const bool infosProd = dados_.local().scalar(QStringLiteral("select KV_infos_prod from path")).toBool();
    return sale::ContextoBusca{dados_.shared(), alerts_, host_, clock_, dados_.arquivos_dados(),
                               sessao ? sessao->quemfez() : 0,
                               dados_.pasta_dados(), dados_.terminal_folder(), infosProd, {}, {}};
}

std::optional<sale::ProdutoCadastro> JanelasReais::busca_produto(const std::optional<sale::FiltroProdutos>& filtro,
                                                                int produto_atual)
{
    sale::ContextoBusca contexto = contexto_busca();
    return sale::Tfrmbuscaprod::pesquisar(tela_, contexto, filtro, produto_atual);
}

std::optional<sale::ProdutoCadastro> JanelasReais::similares(const QString&, int produto_atual)
{
    const std::optional<sale::ProdutoCadastro> atual = sale::ProductLookup(dados_.shared()).por_codigo(produto_atual);
    if (!atual)
        return std::nullopt;
    sale::ContextoBusca contexto = contexto_busca();
    return sale::Tfrmsimilar::escolher(tela_, contexto, *atual);
}

std::optional<int> JanelasReais::escolher_cliente(QWidget* parent, int clienteAtual)
{
    data::OperatorSession* sessao = ativacao_.sessao();
    if (!sessao)
        return std::nullopt;
    customers::ContextoClientes contexto{dados_.shared(), *sessao, alerts_, launcher_, dados_.terminal_folder(),
                                         dados_.pasta_dados()};
    return customers::Tfrmbuscacli::escolher(parent, contexto, clienteAtual);
}

std::optional<int> JanelasReais::busca_cliente(int clienteAtual)
{
    return escolher_cliente(tela_, clienteAtual);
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
                                   clock_,         host_,           log_,         dados_.terminal_folder(),
                                   ativacao_.turno(), {}, {}, {}, {}, {}};
    t.buscarCliente = [this](QWidget* parent, int selecionado) { return escolher_cliente(parent, selecionado); };
    t.buscarServico = [this](QWidget* parent) {
        sale::ContextoBusca contexto = contexto_busca();
        return sale::Tfrmbuscaserv::escolher(parent, contexto);
    };
    t.somarVenda = [&linhas = venda.venda] { linhas.soma(); };
    t.consumidor = ativacao_.terminal_consumidor();
    t.nfce = &nfce_;
    t.launcher = &launcher_;
    cartao_.set_janela(tela_);
    t.eletronicos.cartao = cartao_.pagamento();
    t.eletronicos.payer = cartao_.pagamento_payer();
    return t;
}

bool JanelasReais::pagamento(VendaNaTela venda, const sale::ArgumentosPagamento& argumentos)
{
    std::optional<closing::TerminalDoPagamento> t = terminal(venda);
    if (!t)
        return false;
    DocumentosDoTerminal documentos(dados_, host_, clock_, tela_);
    t->documentos = &documentos.da_venda();
    payments::PagamentoPixTerminal pix(
        dados_.local(), dados_.shared(), alerts_, clock_,
        [&documentos](const QString& texto) { documentos.imprimir_relatorio(texto); }, tela_);
    t->eletronicos.pix = &pix;
    t->email_venda = [this, &documentos](QWidget* parent, qint64 numero) {
        enviar_email_da_venda(parent, {dados_, alerts_, clock_}, documentos.paginas(), numero);
    };
    return closing::pagar(tela_, *t, argumentos);
}

void JanelasReais::dados_venda(VendaNaTela venda)
{
    if (std::optional<closing::TerminalDoPagamento> t = terminal(venda)) {
        closing::ContextoDados contexto = closing::contexto_dados(*t);
        closing::Tfrmdadosvenda::editar(tela_, contexto, venda.estado);
    }
}

void JanelasReais::venda_servico(VendaNaTela venda)
{
    if (std::optional<closing::TerminalDoPagamento> t = terminal(venda)) {
        closing::ContextoDados contexto = closing::contexto_dados(*t);
        closing::Tfrmvendaservico::vender(tela_, contexto);
    }
}

bool JanelasReais::consulta_preco(const sale::ItemVenda& item)
{
    return alerts_.ask(item.descricao,
                       QStringLiteral("R$ ") + core::format_number(item.valor, core::NumberRule::Dec2));
}

void JanelasReais::movimentos_caixa()
{
    platform::SystemRawPrinter saida;
    platform::RawTextPrinter impressora(saida);
    const ContextoMovimentosCaixa contexto{ativacao_, dados_, clock_, host_, alerts_, log_, impressora};
    abrir_movimentos_caixa(contexto, [&](cash::MovimentosCaixa& movimentos, const QString& formaTroco) {
        const auto buscaForma = [this](QWidget* parent) {
            return closing::Tfrmformas::escolher(parent, dados_.shared(), alerts_);
        };
        cash::Tfrmsuprimento janela(movimentos, dados_.shared(), *ativacao_.sessao(), alerts_,
                                    ativacao_.turno().turno_numero, formaTroco, buscaForma, tela_);
        janela.exec();
    });
}

DesfechoUtilitarios JanelasReais::utilitarios()
{
    data::OperatorSession* sessao = ativacao_.sessao();
    if (!sessao)
        return DesfechoUtilitarios::Nada;
    ContextoUtilitarios contexto{alerts_, *sessao,
                                 dados_.local().scalar(QStringLiteral("select paygotef from path")).toBool(), {}, {}};
    DocumentosDoTerminal documentos(dados_, host_, clock_, tela_);
    contexto.resumo = [this, sessao, &documentos] {
        return cash::Tfrmresumo::executar(tela_, {dados_.shared(), dados_.local(), clock_, host_, alerts_, *sessao,
                                                  ativacao_.turno().turno_numero, documentos.impressao_resumo(), {}});
    };
    contexto.turnos = [this, &documentos] {
        cash::Tfrmturnos janela(dados_.shared(), clock_, alerts_, documentos.impressao_resumo(), tela_);
        janela.exec();
    };
    contexto.gerenciador_nfce = [this, sessao] { nfce_.abrir_gerenciador(tela_, *sessao); };
    contexto.perdas = [this, sessao] { return lancar_perdas(*sessao); };
    contexto.administrativo_tef = [this] {
        cartao_.set_janela(tela_);
        cartao_.administrativo();
    };
    return Tfrmfiscal::executar(tela_, std::move(contexto));
}

bool JanelasReais::lancar_perdas(data::OperatorSession& sessao)
{
    purchasing::PerdasLancadas feitas;
    if (!guarda_erro_banco(alerts_, [&] {
            feitas = purchasing::lancar_perdas(dados_.shared(), dados_.local(), sessao, clock_.now());
        }))
        return false;
    switch (feitas.resultado) {
    case purchasing::ResultadoPerdas::Lancadas: return true;
    case purchasing::ResultadoPerdas::DadosDeOs: alerts_.beep(); alerts_.message(purchasing::kPerdasDeOs); break;
    case purchasing::ResultadoPerdas::NaoAutorizado:
        alerts_.beep();
        alerts_.message(purchasing::kPerdasNaoAutorizado);
        break;
    }
    return false;
}

bool JanelasReais::nfce_em_contingencia()
{
    return nfce_.em_contingencia();
}

void JanelasReais::processar_nfce_pendentes()
{
    const QString titulo = tela_ ? tela_->windowTitle() : QString();
    nfce_.processar_pendentes([this](const QString& texto) {
        if (tela_) {
            tela_->setWindowTitle(texto);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    });
    if (tela_)
        tela_->setWindowTitle(titulo);
}

} // namespace kv::app
