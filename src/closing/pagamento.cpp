/*
 * Runs the payment screen of a closing, holding the form fields (campos_), the chosen customer and
 * seller, the instalment panel and the amount being split, and returning after each step a Proximo
 * that names the field or window the screen goes to next. ativar loads an operation and must come
 * first; lancar and the instalment calls add lines through linhas_, which keeps them in the
 * terminal's local tables. recalcular_total and atualizar_saldo rebuild the totals and balance in
 * whole cents after every change. finalizar checks stock, change, credit and electronic charges
 * before the fechacupom hook records the operation, and desistir reverses charged lines and
 * empties the lines.
 */
#include "closing/pagamento.h"

#include "closing/dados_venda.h"
#include "closing/pagamento_verificacoes.h"
#include "closing/planos_desdobra.h"
#include "closing/verificacao_recebimento.h"
#include "customers/escolha_cliente.h"
#include "core/numbers.h"
#include "core/rounding.h"
#include "data/db_error.h"
#include "data/ledger/contadores.h"
#include "platform/text_printer.h"

namespace kv::closing {

namespace {

// Every comparison and sum in this file goes through cents, so binary fractions never decide a
// branch.
qint64 c(double valor)
{
    return core::to_cents(valor);
}

// The inverse of c, e.g. 1234 cents gives 12.34.
double reais(qint64 centavos)
{
    return double(centavos) / 100.0;
}

// Two-decimal text, used in the credit-limit question.
QString dinheiro(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec2);
}

} // namespace

// Any type not listed here, the plain sale among them, gets the generic closing title.
QString titulo_operacao(int tipoOperacao)
{
    switch (tipoOperacao) {
    case sale::tipo_operacao::PagamentoConvenio:
        return QStringLiteral("Pagamento de convênio");
    case sale::tipo_operacao::AbatimentoConvenio:
        return QStringLiteral("Pagamento de convênio - Abatimento");
    case sale::tipo_operacao::RecebimentoTitulos:
        return QStringLiteral("Recebimento de títulos");
    case sale::tipo_operacao::FechamentoOS:
        return QStringLiteral("Fechamento de O.S.");
    case sale::tipo_operacao::AdiantamentoOS:
        return QStringLiteral("Adiantamento de O.S.");
    case sale::tipo_operacao::AbatimentoTitulo:
        return QStringLiteral("Recebimento de títulos - Abatimento");
    case sale::tipo_operacao::QuitacaoTitulo:
        return QStringLiteral("Recebimento de título - Quitação");
    case sale::tipo_operacao::PagamentoPorConta:
        return QStringLiteral("Recebimento - Pagamento por conta");
    case sale::tipo_operacao::QuitacaoTituloComRecibo:
        return QStringLiteral("Recebimento de um título - Quitação");
    default:
        return QStringLiteral("Encerramento de venda");
    }
}

// Reads one row of the local path table. With no row the defaults of ConfiguracaoPagamento stand,
// and the two form names stay empty.
ConfiguracaoPagamento le_configuracao_pagamento(data::Connection& local)
{
    ConfiguracaoPagamento config;
    const std::optional<data::Row> path = local.query_row(QStringLiteral("select * from path"));
    if (!path)
        return config;
    config.prevenda = path->toBool(QStringLiteral("KV_prevenda"));
    config.solicitarCliente = path->toBool(QStringLiteral("KV_Solicitar_Cliente"));
    config.solicitarVendedor = path->toBool(QStringLiteral("KV_Solicitar_Vendedor"));
    config.fecharAutomatico = path->toBool(QStringLiteral("KV_Fechar_Tela_de_Fim_Automatico"));
    config.senhaSemEstoque = path->toBool(QStringLiteral("KV_Senha_Vender_Sem_Estoque"));
    config.editarTaxaEncargos = path->toBool(QStringLiteral("KV_Editar_Taxa_Encargos"));
    config.formaTroco = path->toString(QStringLiteral("KV_formatroco"));
    config.formaTroca = path->toString(QStringLiteral("KV_formatroca"));
    return config;
}

// The lines are built on the local connection, so the payment lines live in the terminal's own
// database, not the shared one.
Pagamento::Pagamento(ServicosPagamento servicos, ConfiguracaoPagamento configuracao, GanchosPagamento ganchos)
    : s_(servicos), config_(std::move(configuracao)), ganchos_(std::move(ganchos)), linhas_(servicos.local)
{
}

// These five types take a total typed by the operator: ativar sends them to Proximo::Total, and
// sair_total acts only for them.
bool Pagamento::total_editavel() const
{
    switch (args_.tipo_operacao) {
    case sale::tipo_operacao::AbatimentoConvenio:
    case sale::tipo_operacao::AdiantamentoOS:
    case sale::tipo_operacao::AbatimentoTitulo:
    case sale::tipo_operacao::QuitacaoTitulo:
    case sale::tipo_operacao::PagamentoPorConta:
        return true;
    default:
        return false;
    }
}

// The walk-in consumer is taken as the customer with the lowest code. An empty table gives a
// default Pessoa.
Pessoa Pagamento::consumidor()
{
    const std::optional<data::Row> row =
        s_.shared.query_row(QStringLiteral("select codigo,nome from cliente order by codigo limit 1"));
    if (!row)
        return {};
    return {row->toInt(QStringLiteral("codigo")), row->toString(QStringLiteral("nome"))};
}

// Loads one operation and returns the first field to focus. Pre-sale is used only for a plain sale
// when the configuration enables it.
Proximo Pagamento::ativar(const sale::ArgumentosPagamento& argumentos)
{
    args_ = argumentos;
    junta_descontos_ = false;
    lancarPreVenda_ = args_.tipo_operacao == sale::tipo_operacao::Venda && config_.prevenda;

    // The sale's own customer comes first. When the screen does not ask for one, customer code 1
    // is proposed. Otherwise cliente_ keeps what it held.
    const int codigoVenda = s_.venda.codigo_cliente();
    if (codigoVenda > 0) {
        cliente_ = {codigoVenda, s_.venda.nomeCliente};
    } else if (!config_.solicitarCliente) {
        const std::optional<data::Row> row =
            s_.shared.query_row(QStringLiteral("select codigo,nome from cliente where codigo=1"));
        if (row)
            cliente_ = {1, row->toString(QStringLiteral("nome"))};
    }
    // When the seller is asked for, vendedor_ is left for vendedor_digitado to fill.
    if (!config_.solicitarVendedor)
        vendedor_ = {s_.operador.vendedor(), s_.operador.nome_vendedor()};

    // The product discount seeds both discount fields, so the extra rounding discount starts at
    // zero.
    campos_ = {};
    campos_.edtvenda = args_.valor_operacao;
    campos_.edtminimo = args_.valor_minimo;
    campos_.edtvldesconto_prod = args_.valor_desconto;
    campos_.edtvldesconto = args_.valor_desconto;
    campos_.edtvljuros = args_.valor_acrescimo;
    campos_.edtvlserv = s_.venda.terminal_valor_servico;
    campos_.edtdevolucoes = args_.valor_devolucao;
    recalcular_total();

    // The return credit is one line, even when the sale was left open with it.
    if (c(campos_.edtdevolucoes) > 0 && c(campos_.edtvltotal) >= 0 && !linhas_.existe_evento(evento::Troca)) {
        // With a return of 30.00 against a total of 20.00, one line of 30.00 goes in and cbvale is
        // set. atualizar_saldo then finds 10.00 over and puts it in the voucher, not the change.
        LinhaPagamento troca;
        troca.venc = s_.clock.today();
        troca.valor = troca.vlnominal = troca.saldo = campos_.edtdevolucoes;
        troca.forma = config_.formaTroca;
        troca.evento = evento::Troca;
        linhas_.inserir(troca);
        if (c(campos_.edtdevolucoes) > c(campos_.edtvltotal))
            campos_.cbvale = true;
    }
    // The balance is settled before routing, because a return credit may already cover the whole
    // total.
    const Proximo depois = atualizar_saldo();

    // A pre-sale walks identification, then customer, then seller, and stops at the first one
    // missing.
    if (lancarPreVenda_) {
        if (args_.identificacao.trimmed().isEmpty())
            return Proximo::Identificador;
        if (cliente_.codigo == 0)
            return Proximo::Cliente;
        return vendedor_.codigo == 0 ? Proximo::Vendedor : Proximo::Pagamento;
    }
    if (total_editavel())
        return Proximo::Total;
    // Nothing is left to pay, so the payment field is skipped and only the configured prompts
    // remain.
    if (depois != Proximo::Pagamento) {
        if (config_.solicitarCliente)
            return Proximo::Cliente;
        return config_.solicitarVendedor ? Proximo::Vendedor : Proximo::Fim;
    }
    // A customer is asked for when the configuration demands it or none was found, even though one
    // may be proposed.
    if (config_.solicitarCliente || cliente_.codigo == 0)
        return Proximo::Cliente;
    return vendedor_.codigo == 0 ? Proximo::Vendedor : Proximo::Pagamento;
}

// Example: gross 100.00, discount 10.00 of which 4.00 on products, interest 2.50, service 0. This
// gives net 90.00, 10.00 percent, rounding 6.00 and total 92.50.
void Pagamento::recalcular_total()
{
    CamposPagamento& f = campos_;
    f.edtliquido = reais(c(f.edtvenda) - c(f.edtvldesconto));
    // A zero gross gives 0 percent and avoids dividing by zero.
    f.edtdesconto = c(f.edtvenda) == 0 ? 0 : core::round_nbr5891(f.edtvldesconto / f.edtvenda * 100.0, 2);
    f.edtvlarredondamento = reais(c(f.edtvldesconto) - c(f.edtvldesconto_prod));
    f.edtvltotal = reais(c(f.edtliquido) + c(f.edtvljuros) + c(f.edtvlserv));
}

// Sums the lines and splits the result into what is still owed and what is over. Example: total
// 92.50 and paid 100.00 give a shortfall of -750 cents, so 7.50 is change, or voucher when cbvale
// is set.
Proximo Pagamento::atualizar_saldo()
{
    CamposPagamento& f = campos_;
    f.edtpagamento = linhas_.total_pagamentos();
    const qint64 falta = c(f.edtvltotal) - c(f.edtpagamento);
    f.edttroco = 0;
    f.edtvlvale = 0;
    if (falta > 0) {
        // The suggested payment value is the whole remaining balance.
        f.edtsaldo = f.edtpgto = reais(falta);
        return Proximo::Pagamento;
    }
    f.edtsaldo = 0;
    f.edtpgto = 0;
    // The surplus is change or a voucher, never both.
    (f.cbvale ? f.edtvlvale : f.edttroco) = reais(-falta);
    return Proximo::Fim;
}

// Clears the form so the next payment picks a new one. It closes at once only when the balance is
// covered and automatic closing is on.
Proximo Pagamento::depois_do_pagamento()
{
    campos_.edtformapgto.clear();
    const Proximo proximo = atualizar_saldo();
    if (proximo == Proximo::Fim && config_.fecharAutomatico)
        return Proximo::FinalizarJa;
    return proximo;
}

// False leaves the form field as it was when no form has that shortcut.
bool Pagamento::forma_por_atalho(QChar letra)
{
    const std::optional<FormaPagamento> forma = closing::forma_por_atalho(s_.shared, letra);
    if (!forma)
        return false;
    campos_.edtformapgto = forma->descricao;
    return true;
}

// An empty choice, meaning the window was left, keeps the current form field.
bool Pagamento::escolher_forma()
{
    const QString escolhida = s_.janelas.escolher_forma();
    if (escolhida.isEmpty())
        return false;
    campos_.edtformapgto = escolhida;
    return true;
}

// Checks run in order: a positive value, a form (from the chooser when none was typed), a known
// form, and then whether an electronic form can be charged. Only after that does the form's event
// choose how the payment is entered.
Proximo Pagamento::lancar()
{
    const double v = campos_.edtpgto;
    if (c(v) <= 0) {
        s_.alerts.beep();
        s_.alerts.message(kValorIncorreto);
        return Proximo::Pagamento;
    }
    if (campos_.edtformapgto.isEmpty() && !escolher_forma())
        return Proximo::Pagamento;
    const std::optional<FormaPagamento> forma = forma_por_descricao(s_.shared, campos_.edtformapgto);
    if (!forma) {
        campos_.edtformapgto.clear();
        return Proximo::Pagamento;
    }
    // A typed card needs the card-entry hook. Without it the form is refused like any electronic
    // one that cannot be charged.
    const bool semEntradaManual = forma->evento == evento::CartaoDigitavel && !ganchos_.digitar_dados_cartao;
    // Any electronic form also needs cobra_eletronica to accept its event. A missing hook refuses
    // it.
    if (eletronica(forma->evento) &&
        (semEntradaManual || !(ganchos_.cobra_eletronica && ganchos_.cobra_eletronica(forma->evento)))) {
        s_.alerts.beep();
        s_.alerts.message(kEletronicaIndisponivel);
        campos_.edtformapgto.clear();
        return Proximo::Pagamento;
    }
    switch (forma->evento) {
    // No line is made yet: the amount waits in valorParcelamento_ until a plan or split turns it
    // into instalments.
    case evento::CtReceber:
        valorParcelamento_ = v;
        return abrir_parcelamento();
    case evento::CartaoPosComEncargo:
        return lancar_encargo(*forma, v);
    // No line is inserted here. The balance is recomputed whether or not the voucher window
    // confirmed.
    case evento::Vale:
        if (s_.janelas.vale(forma->descricao)) {
            campos_.cbvale = true;
            // The voucher window made its holder the sale's customer: the
            // screen takes it, or F12 would hand the sale, and the voucher
            // for its change, back to the customer shown before.
            if (s_.venda.codigo_cliente() > 0)
                cliente_ = {s_.venda.codigo_cliente(), s_.venda.nomeCliente};
        }
        return depois_do_pagamento();
    case evento::Convenio:
        return lancar_convenio(*forma, v);
    case evento::CartaoDigitavel:
        // The form is cleared before the hook runs, so a cancelled entry also needs a new form.
        campos_.edtformapgto.clear();
        if (!ganchos_.digitar_dados_cartao(forma->descricao, v))
            return Proximo::Pagamento;
        return depois_do_pagamento();
    default:
        return lancar_linha(*forma, v);
    }
}

// Value, nominal value and balance are the same, due today, for a payment settled now.
Proximo Pagamento::lancar_linha(const FormaPagamento& forma, double valor)
{
    LinhaPagamento linha;
    linha.venc = s_.clock.today();
    linha.valor = linha.vlnominal = linha.saldo = valor;
    linha.forma = forma.descricao;
    linha.evento = forma.evento;
    linha.imprimeadicional = forma.imprimeadicional;
    linhas_.inserir(linha);
    return depois_do_pagamento();
}

// Example: 200.00 at a 3 percent rate makes a 6.00 charge. The interest field grows by it and the
// total by the same, and the line carries 206.00 as value with 200.00 as nominal value and
// balance.
Proximo Pagamento::lancar_encargo(const FormaPagamento& forma, double valor)
{
    double taxa = forma.taxa_encargo;
    // The configured rate is only a proposal when the operator may edit it.
    if (config_.editarTaxaEncargos)
        taxa = s_.janelas.taxa_encargos(valor, taxa);
    const qint64 encargo = c(valor * taxa / 100.0);
    campos_.edtvljuros = reais(c(campos_.edtvljuros) + encargo);
    recalcular_total();
    LinhaPagamento linha;
    linha.venc = s_.clock.today();
    linha.valor = reais(c(valor) + encargo);
    linha.vlnominal = linha.saldo = valor;
    linha.forma = forma.descricao;
    linha.evento = forma.evento;
    linha.imprimeadicional = forma.imprimeadicional;
    linhas_.inserir(linha);
    return depois_do_pagamento();
}

// Copies the screen's choices into the sale state. A code of zero or less clears the sale's
// customer code, and the seller is written only when one was chosen.
void Pagamento::cliente_para_venda()
{
    s_.venda.Venda_Codigo_Cliente = cliente_.codigo > 0 ? QString::number(cliente_.codigo) : QString();
    s_.venda.nomeCliente = cliente_.nome;
    if (vendedor_.codigo > 0)
        s_.operador.set_vendedor(vendedor_.codigo, vendedor_.nome);
}

// True only for a customer the sale names who is not the walk-in consumer.
bool Pagamento::cliente_real()
{
    const int codigo = s_.venda.codigo_cliente();
    return codigo > 0 && codigo != consumidor().codigo;
}

// An agreement is accepted only for a sale or a service-order closing, and only with a real
// customer. When none beyond code 1 is chosen, the sale data window is offered first.
Proximo Pagamento::lancar_convenio(const FormaPagamento& forma, double valor)
{
    if (args_.tipo_operacao != sale::tipo_operacao::Venda && args_.tipo_operacao != sale::tipo_operacao::FechamentoOS) {
        s_.alerts.beep();
        s_.alerts.message(kFormaNaoApropriada);
        campos_.edtformapgto.clear();
        return Proximo::Pagamento;
    }
    cliente_para_venda();
    if (cliente_.codigo <= 1)
        dados_venda();
    if (!cliente_real()) {
        s_.alerts.beep();
        s_.alerts.message(kClienteNaoDefinido);
        campos_.edtformapgto.clear();
        return Proximo::Pagamento;
    }
    return lancar_linha(forma, valor);
}

// The split needs a real customer, and the sale data window is offered once to get one. The panel
// opens with the system interest rate.
Proximo Pagamento::abrir_parcelamento()
{
    cliente_para_venda();
    if (!cliente_real()) {
        dados_venda();
        if (!cliente_real()) {
            s_.alerts.beep();
            s_.alerts.message(kClienteNaoDefinido);
            campos_.edtformapgto.clear();
            return Proximo::Pagamento;
        }
    }
    painel_ = {};
    painel_.visivel = true;
    painel_.juro = s_.shared.scalar(QStringLiteral("select juro from sistema")).toDouble();
    return Proximo::Parcelamento;
}

// At most the first 15 monthly plans, in the order ler_planos returns them.
std::vector<PlanoParcelamento> Pagamento::planos_rapidos()
{
    std::vector<PlanoParcelamento> planos;
    for (const PlanoParcelamento& p : ler_planos(s_.shared))
        if (p.mensal() && planos.size() < 15)
            planos.push_back(p);
    return planos;
}

// An empty code opens the plan window. A typed code that matches no plan beeps, while a window
// left without choice returns quietly.
Proximo Pagamento::escolher_plano(const QString& codigo)
{
    std::optional<int> escolhido;
    if (codigo.trimmed().isEmpty())
        escolhido = s_.janelas.escolher_plano();
    else
        escolhido = codigo.trimmed().toInt();
    const std::optional<PlanoParcelamento> p = escolhido ? plano_por_codigo(s_.shared, *escolhido) : std::nullopt;
    if (!p) {
        if (!codigo.trimmed().isEmpty()) {
            s_.alerts.beep();
            s_.alerts.message(kItemNaoEncontrado);
        }
        return Proximo::Parcelamento;
    }
    // Monthly plans are applied at once. Others fill the panel and go to Partida for the operator
    // to adjust.
    if (p->mensal())
        return aplicar_plano(p->codigo);
    painel_.desdobra = QString::number(p->codigo);
    painel_.qtde = p->parcelas;
    painel_.partida = p->partida;
    painel_.periodo = p->periodo;
    return Proximo::Partida;
}

// Only stores the panel values; nothing is split until desdobrar_parcelas.
void Pagamento::set_painel(int qtde, int partida, int periodo, double juro)
{
    painel_.qtde = qtde;
    painel_.partida = partida;
    painel_.periodo = periodo;
    painel_.juro = juro;
}

// Also clears the form, so the next payment needs a new one.
void Pagamento::cancelar_painel()
{
    painel_ = {};
    campos_.edtformapgto.clear();
}

// Splits the amount kept by lancar with the panel's count, start, period and interest. An empty
// result means the input was invalid: a count below one has its own message.
Proximo Pagamento::desdobrar_parcelas()
{
    const double v = valorParcelamento_;
    const std::vector<Parcela> parcelas = desdobrar(s_.clock.today(), painel_.qtde, painel_.partida,
                                                    painel_.periodo, 0, painel_.juro, v, campos_.edtformapgto);
    if (parcelas.empty()) {
        s_.alerts.beep();
        s_.alerts.message(painel_.qtde < 1 ? kParcelasInvalidas : kValorInvalidoParcelamento);
        return Proximo::Partida;
    }
    // Example: 300.00 split into three instalments summing 309.00 raises interest by 9.00 and the
    // total with it. venda2 gets the split before the lines are inserted.
    linhas_.grava_venda2(parcelas);
    linhas_.inserir_parcelas(parcelas, evento::CtReceber);
    // The interest of these instalments adds to what earlier lines charged.
    campos_.edtvljuros = reais(c(campos_.edtvljuros) + c(soma_parcelas(parcelas)) - c(v));
    recalcular_total();
    cancelar_painel();
    return depois_do_pagamento();
}

// Uses the amount kept by lancar, else the pending payment value. Early returns keep
// valorParcelamento_; only a finished plan resets it to zero.
Proximo Pagamento::aplicar_plano(int codigo)
{
    const double v = valorParcelamento_ > 0 ? valorParcelamento_ : campos_.edtpgto;
    if (c(v) <= 0) {
        s_.alerts.beep();
        s_.alerts.message(kValorInvalidoParcelamento);
        return Proximo::Pagamento;
    }
    const std::optional<PlanoParcelamento> p = plano_por_codigo(s_.shared, codigo);
    if (!p) {
        s_.alerts.beep();
        s_.alerts.message(kItemNaoEncontrado);
        return Proximo::Parcelamento;
    }
    if (p->parcelas < 1) {
        s_.alerts.beep();
        s_.alerts.message(kParcelasInvalidas);
        return Proximo::Parcelamento;
    }
    // With a down payment, the entry window does the split and returns only the charges added to
    // interest.
    if (p->com_entrada) {
        const std::optional<double> encargos = s_.janelas.entrada(v, p->codigo);
        if (!encargos)
            return Proximo::Parcelamento;
        campos_.edtvljuros = reais(c(campos_.edtvljuros) + c(*encargos));
    } else {
        const QDate hoje = s_.clock.today();
        QDate primeiro;
        // The first due date is chosen by the operator from a proposal, or derived for a monthly
        // plan.
        if (p->primeiro_vencimento_escolhido()) {
            const std::optional<QDate> escolhido =
                s_.janelas.escolher_data(kTituloVencimentoVenda, proposta_primeiro_vencimento(hoje, *p));
            // Going back from the date window gives up the plan.
            if (!escolhido || !escolhido->isValid())
                return Proximo::Parcelamento;
            primeiro = *escolhido;
        } else {
            primeiro = primeiro_vencimento_mensal(hoje, *p);
        }
        const double juro = s_.shared.scalar(QStringLiteral("select juro from sistema")).toDouble();
        const std::vector<Parcela> parcelas = desdobrar_plano(hoje, *p, primeiro, v, juro);
        linhas_.grava_venda2(parcelas);
        // The instalments take the event of the plan's form; a form not found falls back to
        // accounts receivable.
        const std::optional<FormaPagamento> forma = forma_por_descricao(s_.shared, p->forma);
        linhas_.inserir_parcelas(parcelas, forma ? forma->evento : evento::CtReceber);
        campos_.edtvljuros = reais(c(campos_.edtvljuros) + c(soma_parcelas(parcelas)) - c(v));
    }
    recalcular_total();
    cancelar_painel();
    valorParcelamento_ = 0;
    return depois_do_pagamento();
}

// A plan needs a customer beyond code 1, so the search opens when there is none. If still none, it
// returns to the payment field.
Proximo Pagamento::plano_rapido(int codigo)
{
    if (cliente_.codigo <= 1) {
        const std::optional<int> escolhido = s_.janelas.buscar_cliente();
        if (escolhido)
            cliente_digitado(QString::number(*escolhido));
    }
    if (cliente_.codigo <= 1)
        return Proximo::Pagamento;
    valorParcelamento_ = campos_.edtpgto;
    return aplicar_plano(codigo);
}

// Finds the line by its rowid; a rowid with no match changes nothing. Only account instalments
// have a due date, and a new one must not be before today.
void Pagamento::novo_vencimento(qint64 linha)
{
    for (const LinhaPagamento& r : linhas_.gravadas()) {
        if (r.rowid != linha)
            continue;
        if (r.evento != evento::CtReceber) {
            s_.alerts.message(kSemVencimento);
            return;
        }
        const std::optional<QDate> data = s_.janelas.escolher_data(kTituloVencimentoParcela, r.venc);
        if (!data || !data->isValid())
            return;
        if (*data < s_.clock.today()) {
            s_.alerts.beep();
            s_.alerts.message(kVencimentoInvalido);
            return;
        }
        linhas_.altera_vencimento(linha, *data);
        return;
    }
}

// A typed total replaces the gross and drops discounts, interest and service, so the total equals
// what was typed.
Proximo Pagamento::sair_total(double total)
{
    if (!total_editavel())
        return Proximo::Nada;
    if (c(total) < 0) {
        s_.alerts.beep();
        s_.alerts.message(kTotalAPagarNegativo);
        return Proximo::Total;
    }
    campos_.edtvenda = total;
    campos_.edtvldesconto = campos_.edtvldesconto_prod = 0;
    campos_.edtvljuros = campos_.edtvlserv = 0;
    recalcular_total();
    return atualizar_saldo();
}

// Moves the surplus between change and voucher at once.
void Pagamento::set_vale(bool marcado)
{
    campos_.cbvale = marcado;
    atualizar_saldo();
}

// Shows the birthday notice, then lets escolhe_cliente update the sale and operator. The customer
// may change the service value, so the total is rebuilt.
void Pagamento::mostrar_cliente(int codigo)
{
    const std::optional<customers::AvisoAniversario> aviso =
        customers::aviso_aniversario(s_.shared, codigo, s_.clock.today(), customers::le_alerta_aniver(s_.local));
    if (aviso)
        s_.janelas.aniversario(*aviso);
    customers::escolhe_cliente(s_.shared, codigo, s_.venda, s_.operador, consumidor().codigo);
    cliente_ = {codigo, s_.venda.nomeCliente};
    vendedor_ = {s_.operador.vendedor(), s_.operador.nome_vendedor()};
    campos_.edtvlserv = s_.venda.terminal_valor_servico;
    recalcular_total();
    atualizar_saldo();
}

// An empty entry whose search is left stays on the field without a message. A typed entry that
// matches nothing beeps and clears the customer.
Proximo Pagamento::cliente_digitado(const QString& texto)
{
    // The code, card or document typed; the search when nothing was.
    const std::optional<int> codigo = texto.trimmed().isEmpty() ? s_.janelas.buscar_cliente()
                                                                : customers::cliente_por_texto(s_.shared, texto);
    if (!codigo && texto.trimmed().isEmpty())
        return Proximo::Cliente;
    if (!codigo) {
        s_.alerts.beep();
        s_.alerts.message(kClienteNaoEncontrado);
        cliente_ = {};
        return Proximo::Cliente;
    }
    mostrar_cliente(*codigo);
    return Proximo::Vendedor;
}

// An unknown code clears the seller. Once set, the screen goes to payment while a balance remains
// outside a pre-sale, else to the end.
Proximo Pagamento::vendedor_digitado(const QString& codigo)
{
    std::optional<int> escolhido;
    if (codigo.trimmed().isEmpty())
        escolhido = s_.janelas.buscar_vendedor();
    else
        escolhido = codigo.trimmed().toInt();
    if (!escolhido)
        return Proximo::Vendedor;
    const std::optional<QString> nome = data::OperatorDirectory(s_.shared).nome(*escolhido);
    if (!nome) {
        s_.alerts.beep();
        s_.alerts.message(kCadastroNaoEncontrado);
        vendedor_ = {};
        return Proximo::Vendedor;
    }
    vendedor_ = {*escolhido, *nome};
    s_.operador.set_vendedor(vendedor_.codigo, vendedor_.nome);
    if (c(campos_.edtsaldo) > 0 && !lancarPreVenda_)
        return Proximo::Pagamento;
    return config_.fecharAutomatico ? Proximo::FinalizarJa : Proximo::Fim;
}

Proximo Pagamento::descontos()
{
    if (args_.tipo_operacao != sale::tipo_operacao::Venda && args_.tipo_operacao != sale::tipo_operacao::FechamentoOS) {
        s_.alerts.beep();
        s_.alerts.message(kSemDesconto);
        return Proximo::Nada;
    }
    if (!s_.operador.verifica_acesso(data::codigo_acesso::Desconto)) {
        s_.alerts.beep();
        s_.alerts.message(kNaoAutorizado);
        return Proximo::Nada;
    }
    CamposPagamento& f = campos_;
    const std::optional<Descontos> d =
        s_.janelas.descontos({f.edtvenda, f.edtdesconto, f.edtvldesconto, f.edtliquido}, f.edtliquido);
    if (!d)
        return Proximo::Nada;
    if (c(d->liquido) < 0) {
        s_.alerts.beep();
        s_.alerts.message(kTotalAPagarNegativo);
        return Proximo::Nada;
    }
    if (c(d->liquido) > c(f.edtliquido)) {
        // The window put the difference on an item: the gross value grows by
        // it and only the item discounts remain.
        f.edtvenda = reais(c(d->liquido) + c(f.edtvldesconto_prod));
        f.edtvldesconto = f.edtvldesconto_prod;
    } else {
        f.edtvldesconto = reais(c(f.edtvenda) - c(d->liquido));
    }
    // Passed to fechacupom as junta_descontos.
    junta_descontos_ = true;
    recalcular_total();
    return atualizar_saldo();
}

// Also used to pick a customer for agreements and instalments; the screen always ends with a fresh
// balance.
Proximo Pagamento::dados_venda()
{
    // Left by Esc: the screen keeps what it showed, the walk-in consumer it
    // proposed included, though the sale itself names no customer yet.
    if (!s_.janelas.dados_venda())
        return atualizar_saldo();
    const sale::EstadoVenda& v = s_.venda;
    cliente_ = {v.codigo_cliente(), v.nomeCliente};
    vendedor_ = {s_.operador.vendedor(), s_.operador.nome_vendedor()};
    campos_.edtvlserv = v.terminal_valor_servico;
    recalcular_total();
    return atualizar_saldo();
}

// Runs only when selling without stock needs a password. The operator must both agree and hold the
// access.
bool Pagamento::verificar_estoque_venda()
{
    if (!config_.senhaSemEstoque)
        return true;
    const QString faltas = faltas_de_estoque(s_.local);
    if (faltas.isEmpty())
        return true;
    return s_.alerts.ask_detail(kFaltaEstoque + QLatin1Char(' ') + kDesejaProsseguir, faltas) &&
           s_.operador.verifica_acesso(data::codigo_acesso::VenderSemEstoque);
}

// Only lines on account count. Example: 400.00 owed, 150.00 on account, limit 500.00 gives 550.00,
// so the question offers to exceed by 50.00 and a password releases it.
bool Pagamento::verificar_credito(const QString& recusa)
{
    const double aPrazo = linhas_.total_a_prazo();
    if (c(aPrazo) <= 0)
        return true;
    const int codigo = cliente_.codigo;
    const qint64 saldo = c(saldo_devedor_cliente(s_.shared, codigo)) + c(aPrazo);
    const qint64 limite = c(limite_credito_cliente(s_.shared, codigo));
    if (saldo <= limite)
        return true;
    s_.alerts.beep();
    if (s_.alerts.ask(QStringLiteral("O limite de crédito será excedido em R$ ") + dinheiro(reais(saldo - limite)) +
                      QStringLiteral(". Liberar ?!")) &&
        s_.operador.pede_senha(data::codigo_acesso::LimiteCredito))
        return true;
    s_.alerts.message(recusa);
    return false;
}

// Order matters: stock, change, then pre-sale or the agreement and credit checks, a customer, the
// total and the shortfall, electronic charges, and last the recording hook.
ResultadoFinal Pagamento::finalizar()
{
    CamposPagamento& f = campos_;
    const bool recebimento = e_recebimento(args_.tipo_operacao);
    if (!recebimento && !verificar_estoque_venda())
        return ResultadoFinal::Recusada;

    f.edtpagamento = linhas_.total_pagamentos();
    const qint64 sobra = c(f.edtpagamento) - c(f.edtvltotal);
    // The change is handed to the lines from the surplus, e.g. 100.00 paid against 92.50 gives
    // 7.50. The balance is then refreshed from the lines as they now stand.
    linhas_.calcular_troco(sobra > 0 ? reais(sobra) : 0, config_.formaTroco);
    atualizar_saldo();

    // A pre-sale skips the later checks and goes through the credit check and the pre-sale hook.
    if (lancarPreVenda_) {
        cliente_para_venda();
        if (!verificar_credito(kOperacaoNaoAutorizada))
            return ResultadoFinal::Recusada;
        return ganchos_.pre_venda && ganchos_.pre_venda(guarda()) ? ResultadoFinal::PreVenda : ResultadoFinal::Recusada;
    }
    // A rounding discount cannot go with an agreement line.
    if (c(f.edtvlarredondamento) != 0 && linhas_.existe_evento(evento::Convenio)) {
        s_.alerts.beep();
        s_.alerts.message(kDescontoComConvenio);
        return ResultadoFinal::Recusada;
    }
    cliente_para_venda();
    if (!verificar_credito(kVendaNaoAutorizada))
        return ResultadoFinal::Recusada;
    // A sale with no customer is recorded for the walk-in consumer.
    if (s_.venda.codigo_cliente() <= 0) {
        cliente_ = consumidor();
        cliente_para_venda();
    }
    if (c(f.edtvltotal) < 0) {
        s_.alerts.beep();
        s_.alerts.message(kTotalAPagarNegativo);
        return ResultadoFinal::Recusada;
    }

    ValoresPagamento valores;
    valores.identificador = data::Contadores(s_.shared).movimento();
    if (c(f.edtvltotal) > c(f.edtpagamento)) {
        s_.alerts.beep();
        s_.alerts.message(kFaltaPagamento);
        return ResultadoFinal::Recusada;
    }
    // The extra copy is read from the lines before any electronic charge.
    const bool duasVias = linhas_.imprime_adicional();
    // Card and PIX lines are charged first; those charged stay marked with
    // their NSU when another fails, so confirming again charges only the rest.
    if (linhas_.existe_eletronica() &&
        !(ganchos_.pagamentos_eletronicos && ganchos_.pagamentos_eletronicos(cliente_.codigo))) {
        s_.alerts.beep();
        s_.alerts.message(kFalhaEletronica);
        return ResultadoFinal::Recusada;
    }

    valores.tipo_operacao = args_.tipo_operacao;
    valores.junta_descontos = junta_descontos_;
    valores.edtvldesconto_prod = f.edtvldesconto_prod;
    valores.edtvlarredondamento = f.edtvlarredondamento;
    valores.edtdesconto = f.edtdesconto;
    valores.edtvljuros = f.edtvljuros;
    valores.edtvltotal = f.edtvltotal;
    valores.edtpagamento = f.edtpagamento;
    valores.edttroco = f.edttroco;
    valores.edtvlvale = f.edtvlvale;
    valores.trocoComoVale = f.cbvale;
    valores.edtchave = args_.chave_compra;
    valores.edtcodigocliente = cliente_.codigo;
    valores.edtvendedor = vendedor_.codigo;
    valores.alvo = args_.alvo;
    // The lines go with the closing: the agreement receipt lists them.
    const std::vector<LinhaPagamento> pagas = recebimento ? linhas_.gravadas() : std::vector<LinhaPagamento>{};
    // The hook records the operation. A bank message, when present, is shown as detail.
    const ResultadoFechamento resultado = ganchos_.fechacupom(valores, duasVias);
    if (!resultado.ok) {
        s_.alerts.beep();
        if (resultado.mensagemBanco.isEmpty())
            s_.alerts.message(resultado.mensagem);
        else
            s_.alerts.message_detail(resultado.mensagem, resultado.mensagemBanco);
        return ResultadoFinal::Recusada;
    }
    if (recebimento)
        depois_do_recebimento(resultado, pagas);
    return ResultadoFinal::Fechada;
}

// The loop repeats the printer question until the operator declines; printing errors are shown and
// asked again.
void Pagamento::depois_do_recebimento(const ResultadoFechamento& resultado, const std::vector<LinhaPagamento>& pagas)
{
    // The operation is recorded: a printer that fails is told and asked
    // again, never taken for a failed closing.
    if (resultado.comprovante && ganchos_.imprimir_comprovante) {
        while (s_.alerts.ask(resultado.comprovante->pergunta)) {
            try {
                ganchos_.imprimir_comprovante(resultado.comprovante->linhas);
            } catch (const platform::PrintError& e) {
                s_.alerts.message(e.message());
            } catch (const data::DbError& e) {
                s_.alerts.message(e.message());
            }
        }
    }
    const int tipo = args_.tipo_operacao;
    // Only agreement payments get a receipt. A full payment is marked as settled, an abatement is
    // not.
    if (tipo != sale::tipo_operacao::PagamentoConvenio && tipo != sale::tipo_operacao::AbatimentoConvenio)
        return;
    documents::ReciboConvenio recibo;
    recibo.codigo_cliente = args_.alvo.cliente_convenio;
    recibo.nome_cliente = s_.shared.scalar(QStringLiteral("select nome from cliente where codigo=?"),
                                           {recibo.codigo_cliente}).toString();
    recibo.valor = campos_.edtvltotal;
    recibo.quitacao = tipo == sale::tipo_operacao::PagamentoConvenio;
    recibo.emitido_em = s_.clock.now();
    for (const LinhaPagamento& p : pagas)
        recibo.pagamentos.push_back({p.forma, p.saldo});
    recibo.troco = resultado.troco;
    s_.janelas.recibo_convenio(recibo);
}

// The last field tells the hook whether any payment line exists.
GuardaDoPagamento Pagamento::guarda() const
{
    return {identificador_, campos_.edtvlarredondamento, campos_.edtvljuros, c(campos_.edtpagamento) > 0};
}

// With payments entered, the pre-sale goes through finalizar. Without them, only stock is checked
// before the hook.
ResultadoFinal Pagamento::pre_venda()
{
    if (c(campos_.edtpagamento) > 0) {
        lancarPreVenda_ = true;
        return finalizar();
    }
    if (!verificar_estoque_venda())
        return ResultadoFinal::Recusada;
    cliente_para_venda();
    return ganchos_.pre_venda && ganchos_.pre_venda(guarda()) ? ResultadoFinal::PreVenda : ResultadoFinal::Recusada;
}

// A quote runs no stock or credit check.
ResultadoFinal Pagamento::orcamento()
{
    cliente_para_venda();
    return ganchos_.orcamento && ganchos_.orcamento(guarda()) ? ResultadoFinal::PreVenda : ResultadoFinal::Recusada;
}

// Lines with event 9 count by e2e, others by nsu. With any charged line the reversal hook is
// required, the question names cards when any exist, and a failed reversal keeps every line.
bool Pagamento::desistir()
{
    // A charged card or PIX line must be reversed before its record goes.
    const QVariant cartoes = s_.local.scalar(
        QStringLiteral("select count(*) from venda1 where nsu is not null and nsu<>'' and evento<>9"));
    const QVariant pix = s_.local.scalar(
        QStringLiteral("select count(*) from venda1 where e2e is not null and e2e<>'' and evento=9"));
    if (cartoes.toInt() + pix.toInt() > 0) {
        if (!ganchos_.estornar_eletronicos) {
            s_.alerts.beep();
            s_.alerts.message(kFalhaEletronica);
            return false;
        }
        if (!s_.alerts.ask(cartoes.toInt() > 0 ? kCancelarTefEfetuados : kCancelarPixEfetuados))
            return false;
        if (!ganchos_.estornar_eletronicos())
            return false;
    }
    linhas_.esvaziar();
    return true;
}

} // namespace kv::closing
