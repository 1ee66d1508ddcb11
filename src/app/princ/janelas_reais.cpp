/*
 * Implements the sale screen's windows for the running terminal: each method builds the context
 * its window needs from the data module, the operator session, alerts, clock and host, opens the
 * window over `tela_`, and turns the window's answer into what the sale screen expects. Shared
 * helpers keep the windows consistent: contexto_busca feeds the product, similarity and service
 * searches; escolher_cliente serves the customer search of the sale, payment, receipt and account
 * windows; terminal builds the payment context that pagamento, dados_venda, venda_servico and the
 * account window start from. Printers, page outputs and DocumentosDoTerminal are created on the
 * stack for each call, and the callbacks handed to a window capture them by reference, so they are
 * valid only while that window runs. Several entry points return nothing or false when no operator
 * session is active, and `tela_` stays null until vincular is called.
 */
#include "app/princ/janelas_reais.h"

#include "app/princ/abertura_movimentos_caixa.h"
#include "app/princ/documentos_do_terminal.h"
#include "app/princ/email_da_venda.h"
#include "app/princ/frmfiscal.h"
#include "app/princ/impressao_pre_venda_do_terminal.h"
#include "presale/screens/frmbuscapre.h"
#include "presale/screens/frmfimcompra.h"
#include "presale/screens/frmfimo.h"
#include "presale/screens/observacao_orcamento.h"
#include "presale/screens/frmprevenda.h"
#include "data/operators/codigos_acesso.h"
#include "payments/screens/pix/pagamento_pix_terminal.h"
#include "cash/screens/frmresumo.h"
#include "cash/screens/frmturnos.h"
#include "cash/screens/frmsuprimento.h"
#include "closing/screens/frmcheque.h"
#include "closing/screens/frmformas.h"
#include "closing/screens/frmrelid.h"
#include "platform/raw_text_printer.h"
#include "purchasing/perdas.h"
#include "platform/system_raw_printer.h"
#include "ui/guarda_erro_banco.h"

#include <QCoreApplication>

#include "core/numbers.h"
#include "customers/screens/contexto_clientes.h"
#include "customers/screens/frmavisoaniver.h"
#include "customers/screens/frmbuscacli.h"
#include "customers/screens/frmcadcli.h"
#include "customers/camera_rede.h"
#include "customers/screens/frmconvenio.h"
#include "customers/screens/frmreciboconvenio.h"
#include "fiscal/screens/exportacao_grade.h"
#include "customers/historico_cliente.h"
#include "documents/screens/saida_pagina_impressora.h"
#include "customers/screens/frmcnf.h"
#include "customers/carga_titulos.h"
#include "closing/screens/frmdadosvenda.h"
#include "closing/screens/frmvendaservico.h"
#include "sale/screens/frmbuscaserv.h"
#include "sale/screens/frmbuscaprod.h"
#include "sale/screens/frmsimilar.h"

namespace kv::app {

// The operator code is 0 when no session is active. KV_infos_prod is read from the local path
// table on every call, so a change there shows in the next search; the two trailing braces leave
// the last members default.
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

// The similarity code passed in is ignored: the window starts from the current product's record,
// read again by its code. When that code no longer exists, no window opens and nothing is
// returned.
std::optional<sale::ProdutoCadastro> JanelasReais::similares(const QString&, int produto_atual)
{
    const std::optional<sale::ProdutoCadastro> atual = sale::ProductLookup(dados_.shared()).por_codigo(produto_atual);
    if (!atual)
        return std::nullopt;
    sale::ContextoBusca contexto = contexto_busca();
    return sale::Tfrmsimilar::escolher(tela_, contexto, *atual);
}

// Without a session no search opens. `cadastro` is a local and the new and edit callbacks capture
// it by reference, so they are usable only inside Tfrmbuscacli::escolher. The camera address and
// JPEG quality are read from the local database on each call.
std::optional<int> JanelasReais::escolher_cliente(QWidget* parent, int clienteAtual)
{
    data::OperatorSession* sessao = ativacao_.sessao();
    if (!sessao)
        return std::nullopt;
    customers::ContextoClientes contexto{dados_.shared(), *sessao, alerts_, launcher_, dados_.terminal_folder(),
                                         dados_.pasta_dados()};
    customers::ContextoCadastro cadastro{dados_.shared(), *sessao, alerts_, clock_, dados_.arquivos_dados(),
                                         dados_.terminal_folder()};
    const customers::ConfiguracaoCamera camera = customers::le_configuracao_camera(dados_.local());
    cadastro.camera = camera.endereco;
    cadastro.qualidade_jpeg = camera.qualidade;
    cadastro.consultas = &consultas_;
    contexto.novoCliente = [&cadastro](QWidget* janela) { return customers::Tfrmcadcli::incluir(janela, cadastro); };
    contexto.alterarCliente = [&cadastro](QWidget* janela, int codigo) {
        customers::Tfrmcadcli::alterar(janela, cadastro, codigo);
    };
    // The warning is shown only when the guarded call returns true and the printing reported that
    // no such customer exists; a database error is left to guarda_erro_banco.
    contexto.historicoCliente = [this](QWidget* janela, int codigo) {
        // The history is always shown in the preview first.
        documents::SaidaPaginaImpressora preview(true, janela);
        bool existe = true;
        if (guarda_erro_banco(alerts_, [&] {
                existe = customers::imprimir_historico_cliente(dados_.shared(), codigo, clock_.today(), preview);
            }) &&
            !existe) {
            alerts_.beep();
            alerts_.message(customers::kClienteNaoEncontrado);
        }
    };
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

// The five trailing braces are the callbacks set below. VendaNaTela holds references, so the
// callbacks that copy `venda` still act on the sale on the screen; somarVenda captures its lines
// by reference.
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
    // Only the address, district, postal code, city and state of the chosen line are copied; the
    // other customer fields stay default. Returns an empty optional when the operator chose
    // nothing.
    t.consultarEndereco = [this](QWidget* parent, const QString& cep, const QString& uf) {
        const std::optional<remote::LinhaEndereco> linha = consultas_.escolher_endereco(parent, cep, uf);
        if (!linha)
            return std::optional<sale::CadastroCliente>();
        sale::CadastroCliente endereco;
        endereco.endereco = linha->endereco;
        endereco.bairro = linha->bairro;
        endereco.cep = linha->cep;
        endereco.cidade = linha->cidade;
        endereco.uf = linha->uf;
        return std::optional<sale::CadastroCliente>(endereco);
    };
    t.somarVenda = [&linhas = venda.venda] { linhas.soma(); };
    t.preVenda = [this, venda](const closing::GuardaDoPagamento& guarda) { return guardar_pre_venda(venda, guarda); };
    t.orcamento = [this, venda](const closing::GuardaDoPagamento& guarda) { return guardar_orcamento(venda, guarda); };
    // Each account receipt opens its own raw printer and page output inside the callback; whether
    // pages go to the preview depends on the terminal's setting in the local database.
    t.recibo_convenio = [this](QWidget* parent, const documents::ReciboConvenio& recibo) {
        platform::SystemRawPrinter saida;
        platform::RawTextPrinter impressora(saida);
        documents::SaidaPaginaImpressora paginas(documents::preview_do_terminal(dados_.local()), parent);
        customers::ContextoRecibo ctx{dados_.shared(), dados_.local(), alerts_,  clock_,
                                      dados_.terminal_folder(), impressora, paginas};
        // The e-mail is sent in free mode with the receipt file as its only attachment.
        ctx.enviarEmail = [this](QWidget* janela, const QString& anexo, const QStringList& corpo,
                                 const QString& assunto) {
            fiscal::EnvioEmail envio;
            envio.modo = fiscal::ModoEmail::Livre;
            envio.assunto = assunto;
            envio.corpo = corpo;
            envio.anexos = {anexo};
            abrir_envio_email(janela, {dados_, alerts_, clock_}, envio);
        };
        customers::Tfrmreciboconvenio::emitir_recibo_convenio(parent, ctx, recibo);
    };
    t.consumidor = ativacao_.terminal_consumidor();
    t.nfce = &nfce_;
    t.launcher = &launcher_;
    // The card object gets the current screen as its parent before its payment handlers are taken,
    // so its windows open over the sale screen.
    cartao_.set_janela(tela_);
    t.eletronicos.cartao = cartao_.pagamento();
    t.eletronicos.payer = cartao_.pagamento_payer();
    // The card reversal is offered only when a card payment handler exists; the Payer reversal is
    // set in every case.
    if (t.eletronicos.cartao)
        t.estornos.cartao = [this](const QString& nsu, const QString& aut, const QString& rede, double valor) {
            return cartao_.cancelar(nsu, aut, rede, valor);
        };
    t.estornos.payer = [this](const QString& nsu, const QString& aut, const QString& forma, double valor) {
        return cartao_.cancelar_payer(nsu, aut, forma, valor);
    };
    return t;
}

// Returns false without a session. The documents and the PIX object live on this frame, and the
// payment window's callbacks capture them by reference, so they must not be kept beyond
// closing::pagar.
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
    t->imprimir_comprovante = [&documentos](const QStringList& linhas) { documentos.imprimir_comprovante(linhas); };
    t->estornos.pix = [&pix](const QString& e2e, const QString& valor) { return pix.SA_Cancelar_pix(e2e, valor); };
    // The sale e-mail reuses the page output of this payment's documents.
    t->email_venda = [this, &documentos](QWidget* parent, qint64 numero) {
        enviar_email_da_venda(parent, {dados_, alerts_, clock_}, documentos.paginas(), numero);
    };
    return closing::pagar(tela_, *t, argumentos);
}

// The pre-sale configuration is read from the local database on each call, so each storing or
// loading sees the current settings.
presale::TerminalPreVenda JanelasReais::terminal_pre_venda(VendaNaTela venda, data::OperatorSession& sessao)
{
    return {dados_.local(), dados_.shared(), venda.estado, sessao, clock_, dados_.terminal_folder(),
            presale::le_configuracao_pre_venda(dados_.local())};
}

// The session is dereferenced without a check: this runs only from the callbacks that terminal()
// sets, and terminal() builds those only when a session exists.
bool JanelasReais::guardar_pre_venda(VendaNaTela venda, const closing::GuardaDoPagamento& guarda)
{
    data::OperatorSession& sessao = *ativacao_.sessao();
    presale::PreVendas pre(terminal_pre_venda(venda, sessao));
    const presale::VendaParaGuardar guardar{guarda.id, guarda.comPagamentos, venda.venda.totais(),
                                            guarda.arredondamento, guarda.encargos, {}};
    qint64 numero = 0;
    // A non-empty identifier that matches an open pre-sale asks the operator whether to add to it;
    // a refusal asks for another identifier and stores nothing. For example, identifier "MESA3"
    // open as number 120: the lines are appended to 120, and 120 is logged and printed. An empty
    // or new identifier saves a new record with a new number.
    if (const auto aberta = guarda.id.isEmpty() ? std::nullopt : pre.buscar_prevenda(guarda.id)) {
        alerts_.beep();
        if (!alerts_.ask(presale::pergunta_pre_venda_existente(*aberta))) {
            alerts_.message(QStringLiteral("Mude o Identificador!"));
            return false;
        }
        pre.acrescentar_prevenda(aberta->numero, guardar);
        numero = aberta->numero;
    } else {
        numero = pre.salvar_prevenda(guardar);
    }
    log_.gravar_log(QStringLiteral("LANÇAMENTO DE PREVENDA NRo ") + QString::number(numero) + QLatin1Char(' ') +
                    venda.estado.Venda_Codigo_Cliente + QLatin1Char(' ') + venda.estado.nomeCliente);
    // The print-choice window opens on the stored number, and the local working tables are emptied
    // only after it closes.
    DocumentosDoTerminal documentos(dados_, host_, clock_, tela_);
    ImpressaoPreVendaDoTerminal impressao(documentos, {dados_, alerts_, clock_}, tela_);
    presale::Tfrmprevenda(numero, impressao, alerts_, tela_).exec();
    presale::limpar_venda(dados_.local());
    return true;
}

// Cancelling the observation window stores nothing and returns false. The observation fills the
// last member of the stored sale, which guardar_pre_venda leaves empty; no check for an existing
// identifier is made for quotes.
bool JanelasReais::guardar_orcamento(VendaNaTela venda, const closing::GuardaDoPagamento& guarda)
{
    const std::optional<QString> observacao = presale::ObservacaoOrcamento::pedir(tela_, dados_.arquivos_dados());
    if (!observacao)
        return false;
    data::OperatorSession& sessao = *ativacao_.sessao();
    presale::PreVendas pre(terminal_pre_venda(venda, sessao));
    const qint64 numero = pre.salvar_orcamento({guarda.id, guarda.comPagamentos, venda.venda.totais(),
                                                guarda.arredondamento, guarda.encargos, *observacao});
    DocumentosDoTerminal documentos(dados_, host_, clock_, tela_);
    ImpressaoPreVendaDoTerminal impressao(documentos, {dados_, alerts_, clock_}, tela_);
    presale::Tfrmfimo(numero, false, impressao, alerts_, tela_).exec();
    presale::limpar_venda(dados_.local());
    // The log line carries the quote number and the amount to pay with two decimals.
    log_.gravar_log(QStringLiteral("REALIZADO ORÇAMENTO R$ ") + QString::number(numero) + QStringLiteral(" R$ ") +
                    core::format_number(venda.venda.totais().aPagar, core::NumberRule::Dec2) + QLatin1Char(' ') +
                    venda.estado.nomeCliente);
    return true;
}

// Maps a load result onto the screen. A salesperson code above 0 replaces the session's
// salesperson (callers return earlier when there is no session). Payment lines open the payment
// screen at once only for a pre-sale; a quote with payment lines just loads.
PreVendaNaTela JanelasReais::carregada(const std::optional<presale::PreVendaCarregada>& carregada)
{
    if (!carregada)
        return PreVendaNaTela::Nada;
    if (carregada->vendedor > 0)
        ativacao_.sessao()->set_vendedor(carregada->vendedor, carregada->nomeVendedor);
    return carregada->formas && !carregada->orcamento ? PreVendaNaTela::CarregadaComFormas
                                                      : PreVendaNaTela::Carregada;
}

// Without a session nothing happens. With `guardar`, the sale is stored under the code as its
// identifier with only its totals, leaving payment lines, rounding and charges default, and
// without the existing-identifier question of guardar_pre_venda; the working tables are then
// emptied. Otherwise the record of that code is loaded.
PreVendaNaTela JanelasReais::pre_venda_pelo_codigo(VendaNaTela venda, const QString& codigo, bool guardar)
{
    data::OperatorSession* sessao = ativacao_.sessao();
    if (!sessao)
        return PreVendaNaTela::Nada;
    presale::TerminalPreVenda t = terminal_pre_venda(venda, *sessao);
    if (guardar) {
        presale::VendaParaGuardar parada;
        parada.id = codigo;
        parada.totais = venda.venda.totais();
        const qint64 numero = presale::PreVendas(t).salvar_prevenda(parada);
        log_.gravar_log(QStringLiteral("LANÇAMENTO DE PREVENDA NRo ") + QString::number(numero) + QLatin1Char(' ') +
                        venda.estado.Venda_Codigo_Cliente + QLatin1Char(' ') + venda.estado.nomeCliente);
        presale::limpar_venda(dados_.local());
        return PreVendaNaTela::Guardada;
    }
    presale::CargaPreVenda carga(dados_.local(), dados_.shared(), venda.estado, alerts_, clock_, t.config);
    return carregada(carga.carregar_prevenda_codigo(codigo));
}

// Without a session or without the pre-sale and quote access code nothing opens and no message is
// shown here. The print object is handed to the search window so records can be printed from it;
// the chosen record's number and reload flag go to the load.
PreVendaNaTela JanelasReais::busca_pre_venda(VendaNaTela venda, bool orcamentos)
{
    data::OperatorSession* sessao = ativacao_.sessao();
    if (!sessao || !sessao->verifica_acesso(data::codigo_acesso::OrcamentosPreVendas))
        return PreVendaNaTela::Nada;
    const presale::ConfiguracaoPreVenda config = presale::le_configuracao_pre_venda(dados_.local());
    DocumentosDoTerminal documentos(dados_, host_, clock_, tela_);
    ImpressaoPreVendaDoTerminal impressao(documentos, {dados_, alerts_, clock_}, tela_);
    const auto escolhida = presale::Tfrmbuscapre::escolher(
        tela_,
        {dados_.shared(), *sessao, alerts_, clock_, dados_.arquivos_dados(), host_.computer_name(), config, impressao},
        orcamentos);
    if (!escolhida)
        return PreVendaNaTela::Nada;
    presale::CargaPreVenda carga(dados_.local(), dados_.shared(), venda.estado, alerts_, clock_, config);
    return carregada(carga.carregar_prevenda(escolhida->numero, escolhida->recarregar));
}

// The sale argument is unused: the conference works on the local and shared databases only.
bool JanelasReais::conferencia(VendaNaTela)
{
    presale::ConferenciaPreVenda conferencia(dados_.local(), dados_.shared());
    return presale::Tfrmfimcompra::conferir(tela_, conferencia, alerts_, clock_);
}

// Opens nothing when terminal() has no session; the sale-data window edits the sale's state in
// place.
void JanelasReais::dados_venda(VendaNaTela venda)
{
    if (std::optional<closing::TerminalDoPagamento> t = terminal(venda)) {
        closing::ContextoDados contexto = closing::contexto_dados(*t);
        closing::Tfrmdadosvenda::editar(tela_, contexto, venda.estado);
    }
}

// Like dados_venda, nothing opens without a session; the lines added by the service window reach
// the sale through the payment context.
void JanelasReais::venda_servico(VendaNaTela venda)
{
    if (std::optional<closing::TerminalDoPagamento> t = terminal(venda)) {
        closing::ContextoDados contexto = closing::contexto_dados(*t);
        closing::Tfrmvendaservico::vender(tela_, contexto);
    }
}

// The alert shows the description with "R$ " and the price at two decimals; its answer is the
// result.
bool JanelasReais::consulta_preco(const sale::ItemVenda& item)
{
    return alerts_.ask(item.descricao,
                       QStringLiteral("R$ ") + core::format_number(item.valor, core::NumberRule::Dec2));
}

// abrir_movimentos_caixa calls back with the shift's movements and the change payment form, and
// the supply window opens inside that callback over the raw printer that lives for this call. The
// session is dereferenced there without a check.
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

// The KV_prevenda flag is read from the local path table. Receipts go through the regular payment
// window on the same sale. Loading titles writes them into the local working tables with the
// session's attendant and salesperson, then sums the sale lines again so the screen totals follow.
void JanelasReais::receber_titulos(VendaNaTela venda, int cliente, const QString& nome)
{
    data::OperatorSession* sessao = ativacao_.sessao();
    if (!sessao)
        return;
    customers::ContextoRecebimento contexto{dados_.shared(), *sessao, alerts_, clock_,
                                            dados_.local().scalar(QStringLiteral("select KV_prevenda from path")).toBool(),
                                            {}, {}, {}, {}};
    DocumentosDoTerminal documentos(dados_, host_, clock_, tela_);
    contexto.pagar = [this, venda](const sale::ArgumentosPagamento& argumentos) {
        return pagamento(venda, argumentos);
    };
    contexto.carregar_na_venda = [this, venda, sessao](const std::vector<customers::TituloReceber>& titulos) {
        customers::carregar_titulos_na_venda(dados_.local(), titulos,
                                             {sessao->atendente(), sessao->nome_atendente(), sessao->vendedor(),
                                              sessao->nome_vendedor()});
        venda.venda.soma();
    };
    // `documentos` lives on this frame; the print callback holds it by reference for the receipt
    // window's lifetime.
    contexto.imprimir = [&documentos](const QStringList& linhas) { documentos.imprimir_comprovante(linhas); };
    contexto.buscar_cliente = [this](QWidget* parent) { return escolher_cliente(parent, 0); };
    customers::Tfrmcnf::abrir(tela_, contexto, cliente, nome);
}

// Uses the customer currently on the sale, by code and name.
void JanelasReais::vencimentos_cliente(VendaNaTela venda)
{
    receber_titulos(venda, venda.estado.codigo_cliente(), venda.estado.nomeCliente);
}

// Without a session the menu does not open. The paygotef flag comes from the local path table;
// every callback below runs only inside Tfrmfiscal::executar, while `documentos` and `sessao` are
// still alive.
DesfechoUtilitarios JanelasReais::utilitarios(VendaNaTela venda)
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
    contexto.convenio = [this, sessao, venda] { controle_convenio(*sessao, venda); };
    // The receipt from the menu starts with no customer, so every customer's titles are listed.
    contexto.recebimento = [this, venda] { receber_titulos(venda, 0, QString()); };
    // The card object gets the screen as parent again, since a payment may have changed it.
    contexto.administrativo_tef = [this] {
        cartao_.set_janela(tela_);
        cartao_.administrativo();
    };
    return Tfrmfiscal::executar(tela_, std::move(contexto));
}

// Printer and page output live for the whole account window; cheques, reports and payments all run
// inside Tfrmconvenio::executar.
void JanelasReais::controle_convenio(data::OperatorSession& sessao, VendaNaTela venda)
{
    platform::SystemRawPrinter saida;
    platform::RawTextPrinter impressora(saida);
    documents::SaidaPaginaImpressora paginas(documents::preview_do_terminal(dados_.local()), tela_);
    customers::ContextoConvenio ctx{{dados_.shared(), sessao, alerts_, clock_, host_, dados_.arquivos_dados()},
                                    dados_.local(),
                                    dados_.terminal_folder(),
                                    sessao.atendente(),
                                    impressora,
                                    paginas};
    ctx.buscarCliente = [this](QWidget* parent, int atual) { return escolher_cliente(parent, atual); };
    ctx.pagamento = [this, venda](QWidget*, const sale::ArgumentosPagamento& argumentos) {
        // The payment is the account customer's.
        venda.estado.Venda_Codigo_Cliente = QString::number(argumentos.alvo.cliente_convenio);
        return pagamento(venda, argumentos);
    };
    // Builds a fresh payment context for each cheque or report request, and does nothing when no
    // session is active.
    const auto com_dados = [this, venda](const std::function<void(closing::ContextoDados&)>& abrir) {
        if (std::optional<closing::TerminalDoPagamento> t = terminal(venda)) {
            closing::ContextoDados contexto = closing::contexto_dados(*t);
            abrir(contexto);
        }
    };
    ctx.cheques = [com_dados](QWidget* parent, int cliente) {
        com_dados([&](closing::ContextoDados& c) { closing::Tfrmcheque::cadastrar(parent, c, cliente); });
    };
    ctx.relacaoPorId = [com_dados](QWidget* parent, int cliente, const QDate& inicio, const QDate& fim) {
        com_dados([&](closing::ContextoDados& c) { closing::Tfrmrelid::mostrar(parent, c, cliente, inicio, fim); });
    };
    // The debtors grid is exported with "devedores.csv" as its file name.
    ctx.exportarCsv = [this](QWidget* parent, const QStringList& titulos, const QList<QStringList>& linhas) {
        fiscal::exportar_grade_csv(parent, alerts_, QStringLiteral("devedores.csv"), titulos, linhas);
    };
    customers::Tfrmconvenio::executar(tela_, ctx, venda.estado.codigo_cliente());
    // Leaving the account leaves the sale without a customer.
    venda.estado.Venda_Codigo_Cliente.clear();
    venda.estado.nomeCliente.clear();
}

// A database error leaves through the guard with false. Only a completed write-off returns true;
// the service-order and not-authorized results beep, show their message and return false.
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

// Delegates to the NFC-e service; the sale screen uses the answer to show or hide its warning
// panel.
bool JanelasReais::nfce_em_contingencia()
{
    return nfce_.em_contingencia();
}

// Progress texts replace the window title while the rows are processed; events are processed
// without user input so the title repaints but the operator cannot act meanwhile. The original
// title is restored afterwards; with no bound screen no progress is shown.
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
