// The payment lines of a closing: their register events, receivables and
// vouchers, and the customer's agreement account.

#include "closing/codigos_documento.h"
#include "closing/composicao_fechamento.h"
#include "closing/fechamento_literais.h"
#include "closing/verificacao_recebimento.h"
#include "data/ledger/tipos_movimento.h"

namespace kv::closing {

using namespace literal;
namespace mov = data::tipo_movimento;

namespace {

// `formas`.`evento`
namespace acao {
// These are the values `formas.evento` can hold. Codes 2, 3, 4, 8 and 9 have no name here; they
// are the ones `eletronica` groups.
inline constexpr int Caixa = 0;
inline constexpr int ContaReceber = 1;
inline constexpr int Vale = 5;
inline constexpr int NenhumaAcao = 6;
inline constexpr int Convenio = 7;
inline constexpr int Troca = 99;
} // namespace acao

// `status` is the register status and `evento` the action code recorded. `digitosReferencia` is
// the width the sale number is padded to: sale 123 at width 9 gives "000000123".
struct EventoDaLinha {
    int status = 0;
    int evento = 0;
    int digitosReferencia = 6;
};

// These are exactly the codes grouped into one case in `evento_da_linha`.
bool eletronica(int acaoForma)
{
    return acaoForma == 2 || acaoForma == 3 || acaoForma == 4 || acaoForma == 8 || acaoForma == 9;
}

// The register status of a receipt's or advance's line. Voucher lines are
// money received like cash; no-action and exchange lines stay exchanges.
int status_recebimento(int acaoForma, int tipoOperacao)
{
    namespace tipo = sale::tipo_operacao;
    // For agreement payments and order advances, the operation alone fixes the status, whatever
    // the form.
    switch (tipoOperacao) {
    case tipo::PagamentoConvenio:
    case tipo::AbatimentoConvenio: return mov::RecebimentoConvenio;
    case tipo::AdiantamentoOS: return mov::AntecipacaoOS;
    default: break;
    }
    // Electronic forms in any other receipt get status 0.
    if (eletronica(acaoForma))
        return 0;
    if (acaoForma == acao::NenhumaAcao || acaoForma == acao::Troca)
        return mov::Troca;
    const bool umTitulo = tipoOperacao == tipo::AbatimentoTitulo || tipoOperacao == tipo::QuitacaoTitulo;
    if (umTitulo)
        return mov::RecebimentoConta;
    // Outside a single title, a receivable line is recorded as a reversal. Cash, voucher and
    // agreement lines all become an order advance.
    return acaoForma == acao::ContaReceber ? mov::Estorno : mov::AntecipacaoOS;
}

// The register event a payment line makes, by its action and the operation.
std::optional<EventoDaLinha> evento_da_linha(int acaoForma, int tipoOperacao)
{
    // When an order is closed, most actions record its ending instead of a sale. Electronic forms
    // get status 0 and exchanges stay exchanges.
    const bool fechaOS = tipoOperacao == sale::tipo_operacao::FechamentoOS;
    std::optional<EventoDaLinha> e;
    switch (acaoForma) {
    case acao::Caixa: e = EventoDaLinha{fechaOS ? mov::EncerramentoOS : mov::Venda, 0, 9}; break;
    case acao::ContaReceber: e = EventoDaLinha{fechaOS ? mov::EncerramentoOS : mov::VendaPrazo, 1, 9}; break;
    case 2:
    case 3:
    case 4:
    case 8:
    case 9: e = EventoDaLinha{fechaOS ? 0 : mov::Venda, 0, 6}; break;
    // An order closed with a voucher is received like one closed in cash; an
    // exchange stays an exchange.
    case acao::Vale: e = EventoDaLinha{fechaOS ? mov::EncerramentoOS : mov::Venda, 5, 6}; break;
    case acao::NenhumaAcao:
    case acao::Troca: e = EventoDaLinha{mov::Troca, 6, 6}; break;
    case acao::Convenio: e = EventoDaLinha{fechaOS ? mov::EncerramentoOS : mov::VendaPrazo, 1, 6}; break;
    // An unknown action makes no register event. The line still goes through the voucher,
    // receivable and `cupom2` steps in `pagamentos`.
    default: return std::nullopt;
    }
    // For receipts only the status is replaced; the action code and the padding width stay.
    if (e && e_recebimento(tipoOperacao))
        e->status = status_recebimento(acaoForma, tipoOperacao);
    return e;
}

// The NFC-e number a card transaction reserved: the line's document from its
// sixth character on. Text from the card client, so it is taken only as a
// number.
std::optional<qint64> numero_nfce_reservado(const LinhaPagamento& p)
{
    bool ok = false;
    // `mid(5)` drops the first five characters before reading the number. Text that does not
    // parse, or gives 0 or less, reserves nothing.
    const qint64 numero = p.descricao.mid(5).trimmed().toLongLong(&ok);
    return ok && numero > 0 ? std::optional<qint64>(numero) : std::nullopt;
}

} // namespace

void ComposicaoFechamento::pagamentos(const std::vector<LinhaPagamento>& pagamentos)
{
    const int tipoOperacao = c_.pagamento.tipo_operacao;
    // A receipt records no sale: its lines have no `cupom2` row, nor an
    // NFC-e number to reserve, and it is never a home delivery.
    const bool recebimento = e_recebimento(tipoOperacao);
    // A home delivery returns at once. No per-line event, voucher settlement, receivable or
    // agreement flag is made for it.
    if (c_.venda.Venda_Tele_entrega && !recebimento) {
        tele_entrega(pagamentos);
        return;
    }
    for (const LinhaPagamento& p : pagamentos) {
        // Each line's document comes from the sale number and the line's own `registro`. It is
        // shared by its `cupom2` row and any receivable.
        const QString documento = documento_pagamento(c_.numero, p.registro);
        if (const std::optional<EventoDaLinha> e = evento_da_linha(p.evento, tipoOperacao))
            evento(e->status, e->evento, preenchido(c_.numero, e->digitosReferencia), p.forma, p.saldo);
        // A voucher line settles the `cp` title of type 3 whose document matches the line's
        // `numero`, unless it is already settled.
        if (p.evento == acao::Vale)
            baixa(QStringLiteral("update cp set baixado=true where documento=") + core::sql_text(p.numero) +
                  QStringLiteral(" and tipo=3 and baixado is not true;"));
        if (p.evento == acao::ContaReceber)
            conta_receber(p, documento);
        // This only raises the flag. The account entries are written later by `convenio`, which
        // does nothing unless `pagamentos` has run first and set it.
        if (p.evento == acao::Convenio)
            convenio_ = true;
        // Receipts stop here, after their events and titles, with no `cupom2` row.
        if (recebimento)
            continue;
        cupom2(p, documento);
        // The number is reserved only when the line has an NSU and the terminal allows it. Each
        // qualifying line rewrites the same `cupom` row, so the last one counts.
        if (!p.NSU.isEmpty() && c_.config.reserva_nfce_ptef) {
            if (const std::optional<qint64> nfce = numero_nfce_reservado(p))
                append(QStringLiteral("update cupom set nfce_numero=") + sql_integer(*nfce) +
                       QStringLiteral(" where numero=") + sql_integer(c_.numero) + u';');
        }
    }
}

// A home delivery is paid on arrival: one event for the whole sale, the
// lines recorded, nothing received or booked yet.
void ComposicaoFechamento::tele_entrega(const std::vector<LinhaPagamento>& pagamentos)
{
    // A single event covers the whole sale: action 6, number padded to 6, form "TELE", amount
    // `edtvltotal`.
    evento(mov::TeleEntrega, 6, preenchido(c_.numero, 6), QStringLiteral("TELE"), c_.pagamento.edtvltotal);
    // These rows carry no card or integration columns, unlike those that `cupom2` writes.
    for (const LinhaPagamento& p : pagamentos)
        append(insert(QStringLiteral("insert into cupom2 (numero,dup,venc,valor,forma,pgto,evento,imprimiradicional,"
                                     "imprimircarne,vl_pgto_liquido) values ("),
                      {sql_integer(c_.numero), core::sql_text(documento_pagamento(c_.numero, p.registro)),
                       sql_date(p.venc), sql_number(p.valor), texto("cupom2", "forma", p.forma), sql_bool(p.pgto),
                       sql_integer(p.evento), sql_bool(p.imprimeadicional), sql_bool(p.imprimecarne),
                       sql_number(p.saldo)}));
    // Freight is stored only when it is above 0.
    if (c_.venda.Venda_valor_frete > 0)
        append(QStringLiteral("update cupom set vl_frete=") + sql_number(c_.venda.Venda_valor_frete) +
               QStringLiteral(" where numero=") + sql_integer(c_.numero) + u';');
}

void ComposicaoFechamento::cupom2(const LinhaPagamento& p, const QString& documento)
{
    // A card brand of 0 is written as null, like an absent one. `tef_doc` takes the line's
    // `descricao`.
    append(insert(QStringLiteral("insert into cupom2 (numero,dup,venc,valor,forma,pgto,evento,imprimiradicional,"
                                 "imprimircarne,tpIntegra,CNPJ,tBand,cAut,NSU,E2E,rede,vl_pgto_liquido,tef_doc) values ("),
                  {sql_integer(c_.numero), core::sql_text(documento), sql_date(p.venc), sql_number(p.valor),
                   texto("cupom2", "forma", p.forma), sql_bool(p.pgto), sql_integer(p.evento),
                   sql_bool(p.imprimeadicional), sql_bool(p.imprimecarne), sql_integer(p.tipo_integracao),
                   texto("cupom2", "CNPJ", p.cnpj_integradora),
                   p.bandeira_cartao && *p.bandeira_cartao != 0 ? sql_integer(*p.bandeira_cartao) : nulo(),
                   texto("cupom2", "cAut", p.cAut), texto("cupom2", "NSU", p.NSU), texto("cupom2", "e2e", p.e2e),
                   texto("cupom2", "rede", p.rede), sql_number(p.saldo), texto("cupom2", "tef_doc", p.descricao)}));
}

void ComposicaoFechamento::conta_receber(const LinhaPagamento& p, const QString& documento)
{
    // The receivable's number is drawn from the counter before anything else is checked.
    const qint64 nro = contadores_.proximo_numero(data::Contador::CR);
    const QVariant dono =
        shared_.scalar(QStringLiteral("select codigo_cliente from formas where descricao=?"), {p.forma});
    // A null owner, or one of 0 or less, keeps the title on the sale's customer.
    const int codigoDono = data::variant_is_null(dono) ? 0 : dono.toInt();
    int codigo = c_.venda.codigo_cliente();
    QString nome = c_.venda.nomeCliente;
    QString descricao;
    // If form "CARTAO X" belongs to customer 40, the title goes to 40 under 40's name. Its
    // description is "VENDA PARA " followed by the buyer's name.
    if (codigoDono > 0) {
        // A card administrator, say: the title is his, and names the buyer.
        codigo = codigoDono;
        nome = shared_.scalar(QStringLiteral("select nome from cliente where codigo=?"), {codigoDono}).toString();
        descricao = QStringLiteral("VENDA PARA ") + c_.venda.nomeCliente;
    }
    const ConfiguracaoFechamento& cfg = c_.config;
    // Each title starts unsettled, with `tipo` 0 and `id` 61. Its account, interest, fine and
    // grace days come from the closing's settings, and the seller is responsible.
    append(insert(QStringLiteral("insert into cr (nro,codigo,nome,descricao,data,documento,forma_pgto,vencimento,valor,"
                                 "baixado,movimento,tipo,cupom,id,cc,jurop,multap,tolerancia,"
                                 "codigo_func_responsavel) values ("),
                  {sql_integer(nro), sql_integer(codigo), texto("cr", "nome", nome), texto("cr", "descricao", descricao),
                   sql_date(c_.agora.date()), core::sql_text(documento), texto("cr", "forma_pgto", p.forma),
                   sql_date(p.venc), sql_number(p.valor), sql_bool(false), sql_integer(c_.movimento), sql_integer(0),
                   sql_integer(c_.numero), sql_integer(61), sql_integer(cfg.ccvenda), sql_number(cfg.mora),
                   sql_number(cfg.multa), sql_integer(cfg.tolerancia), sql_integer(c_.operadores.vendedor)}));
}

// The agreement account carries the whole sale as debit and what was paid
// at once as credit; the agreement line is the balance.
void ComposicaoFechamento::convenio(const std::vector<LinhaVenda>& linhas, const std::vector<LinhaPagamento>& pagamentos)
{
    if (!convenio_)
        return;
    // Every entry is booked under the sale's customer and the shift opener.
    const QString cliente = sql_integer(c_.venda.codigo_cliente());
    const QString data = sql_date(c_.agora.date());
    const QString hora = sql_time(c_.agora.time());
    const QString documento = core::sql_text(documento_convenio(c_.numero));
    const QString movimento = sql_integer(c_.movimento);
    const QString funcion = sql_integer(c_.turno.turno_quemabriu);
    // Each sale line, returns included since none is filtered out, debits its gross amount, its
    // discount and its net amount.
    for (const LinhaVenda& l : linhas)
        append(insert(QStringLiteral("insert into ficha (codigo,data,hora,qtde,descricao,documento,debito,credito,"
                                     "desconto,debito_liquido,credito_liquido,movimento,movimentocaixa,baixado,"
                                     "produto,ref,funcion,lctomanual,tipo_lancamento,venda) values ("),
                      {cliente, data, hora, sql_number(l.qtde), texto("ficha", "descricao", l.descricao), documento,
                       sql_number(l.bruto), sql_number(0), sql_number(l.descontop), sql_number(l.liquido), sql_number(0),
                       movimento, movimento, sql_bool(false), sql_integer(l.codigo), texto("ficha", "ref", l.ref),
                       funcion, sql_bool(false), sql_integer(0), sql_integer(c_.numero)}));
    // Every non-agreement line credits its `saldo` with entry type 4. A sale of 100 paid 30 in
    // cash debits 100 and credits 30.
    for (const LinhaPagamento& p : pagamentos) {
        if (p.evento == acao::Convenio)
            continue;
        append(insert(QStringLiteral("insert into ficha (codigo,data,hora,qtde,descricao,documento,debito,credito,"
                                     "debito_liquido,credito_liquido,desconto,movimento,movimentocaixa,baixado,funcion,"
                                     "lctomanual,tipo_lancamento) values ("),
                      {cliente, data, hora, sql_number(1),
                       texto("ficha", "descricao", QStringLiteral("PAGAMENTO PARCIAL ") + p.forma), documento,
                       sql_number(0), sql_number(p.saldo), sql_number(0), sql_number(p.saldo), sql_number(0), movimento,
                       movimento, sql_bool(false), funcion, sql_bool(false), sql_integer(4)}));
    }
}

} // namespace kv::closing
