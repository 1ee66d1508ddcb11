/*
 * Reads a stored pre-sale back from `pre`, its items from `pre1` and its payment lines from
 * `pre2`, then lays it out as 80-column receipt text. ler_pre_venda_impressa fills a
 * PreVendaImpressa, and pre_venda_80_colunas passes it through the blocks below in a fixed order:
 * heading, items, totals, payments, delivery address and, for quotes only, the observation. Every
 * block writes into the same ComposicaoTexto, which is built on the printer profile. Amounts are
 * compared as whole cents through core::to_cents rather than as doubles.
 */
#include "documents/pre_venda_impressa.h"

#include "core/check_digits.h"
#include "core/numbers.h"
#include "core/rounding.h"
#include "core/text_columns.h"
#include "core/zero_fill.h"
#include "documents/composicao_texto.h"
#include "documents/textos_impressos.h"
#include "documents/venda_impressa.h"

namespace kv::documents {
namespace {

// Copies the header columns by name as stored; nothing is computed here.
void ler_cabecalho(const data::Row& p, PreVendaImpressa& pre)
{
    pre.numero = p.to_int64("numero");
    pre.data = p.toDate("data");
    pre.hora = p.toTime("hora");
    pre.codigo = p.toInt("codigo");
    pre.atendente = p.toInt("atendente");
    pre.vendedor = p.toInt("vendedor");
    pre.identificacao = p.toString("id");
    pre.identificador = p.toString("identificador");
    // The id columns are numbered from 1, so i = 0 reads "id1" and "descricao_id1".
    for (int i = 0; i < 4; ++i) {
        pre.id[i] = p.toString(QStringLiteral("id%1").arg(i + 1));
        pre.descricao_id[i] = p.toString(QStringLiteral("descricao_id%1").arg(i + 1));
    }
    pre.enderecoentrega = p.toString("enderecoentrega");
    pre.bairroentrega = p.toString("bairroentrega");
    pre.cidadeentrega = p.toString("cidadeentrega");
    pre.obsentrega = p.toString("obsentrega");
    pre.vlbruto = p.toDouble("vlbruto");
    pre.servicos = p.toDouble("servicos");
    pre.despesas = p.toDouble("despesas");
    pre.encargos = p.toDouble("encargos");
    pre.vldescontos = p.toDouble("vldescontos");
    pre.arredondamento = p.toDouble("arredondamento");
    pre.vl_descontos_geral = p.toDouble("vl_descontos_geral");
    pre.vl_liquido_geral = p.toDouble("vl_liquido_geral");
    pre.vldevolucao = p.toDouble("vldevolucao");
    pre.vlcr = p.toDouble("vlcr");
    pre.obs = p.toString("obs");
}

QString dinheiro_texto(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec2);
}

// Each label is padded to the same width, so the values, right-aligned by dinheiro_alinhado, stand
// in one column.
void linha_valor(ComposicaoTexto& c, const char* rotulo, double valor)
{
    c.linha(QString::fromUtf8(rotulo) + dinheiro_alinhado(valor));
}

// For each item, the gross amount is quantity times unit price rounded to 2 places with
// round_nbr5891. The discount is that gross minus the stored net. For example, 2 x 10,00 gives
// 20,00, and a net of 18,00 prints "Desc. R$ 2,00", the stored percentage and "=> 18,00".
void itens(ComposicaoTexto& c, const PreVendaImpressa& pre)
{
    for (const ItemPreVenda& item : pre.itens) {
        c.linha_com_comandos(c.expandido(item.ref + u' ' + item.descricao));
        const double bruto = core::round_nbr5891(item.qtde * item.valor, 2);
        // The trimmed quantity is left-aligned in 9 columns, so " x " always falls at the same
        // place.
        c.linha(core::left_column(quantidade_alinhada(item.qtde).trimmed(), 9) + QStringLiteral(" x ") +
                dinheiro_alinhado(item.valor) + dinheiro_alinhado(bruto));
        const double desconto = bruto - item.valor_total_liquido_geral;
        // The discount line appears only when the gross exceeds the net by at least one cent; a
        // zero or negative difference prints nothing.
        if (core::to_cents(desconto) > 0)
            c.linha(QStringLiteral("  Desc. R$ ") + dinheiro_texto(desconto) + u' ' +
                    dinheiro_texto(item.percentual_desconto_geral) + QStringLiteral("% => ") +
                    dinheiro_texto(item.valor_total_liquido_geral));
    }
}

// The discount block appears when either discount is positive. Returns and receipts print when
// they are nonzero, whatever their sign.
void totais(ComposicaoTexto& c, const PreVendaImpressa& pre)
{
    c.tracos();
    linha_valor(c, " Total          ---> ", pre.vlbruto);
    if (core::to_cents(pre.vldescontos) > 0 || core::to_cents(pre.vl_descontos_geral) > 0) {
        linha_valor(c, " Desconto       ---> ", pre.vldescontos);
        linha_valor(c, " Arredondamento ---> ", pre.arredondamento);
        linha_valor(c, " Desc.Geral     ---> ", pre.vl_descontos_geral);
        linha_valor(c, " Valor liquido  ---> ", pre.vl_liquido_geral);
    }
    if (core::to_cents(pre.vldevolucao) != 0)
        linha_valor(c, " Devolucoes     ---> ", pre.vldevolucao);
    if (core::to_cents(pre.vlcr) != 0)
        linha_valor(c, " Recebimentos   ---> ", pre.vlcr);
}

// Every marker is 13 characters wide, so the value column stays aligned. evento 1 prints its due
// date as 2 blanks, 10 date characters and 1 blank, and unknown events print 13 blanks.
QString marcador(const PagamentoVendido& pagamento)
{
    switch (pagamento.evento) {
    case 0: return QStringLiteral("  *>PAGO<*   ");
    case 1: return QStringLiteral("  ") + data_impressa(pagamento.venc) + u' ';
    case 2:
    case 3:
    case 4:
    case 8: return QStringLiteral(" *>CARTAO<*  ");
    case 5: return QStringLiteral("  *>VALE<*   ");
    case 99: return QStringLiteral("*>DEVOLUCAO<*");
    default: return QString(13, u' ');
    }
}

// Sums the payments in cents while printing them. The total paid and the change appear only when
// that sum is above vl_liquido_geral.
void pagamentos(ComposicaoTexto& c, const PreVendaImpressa& pre)
{
    if (pre.pagamentos.empty())
        return;
    c.tracos().linha(QStringLiteral("    F O R M A   D E   P A G A M E N T O  ")).iguais();
    qint64 pago = 0;
    for (const PagamentoVendido& pagamento : pre.pagamentos) {
        c.linha(core::left_column(pagamento.forma, 15) + marcador(pagamento) + dinheiro_alinhado(pagamento.valor));
        pago += core::to_cents(pagamento.valor);
    }
    c.tracos();
    const qint64 devido = core::to_cents(pre.vl_liquido_geral);
    // For example, 50,00 paid against 42,30 due gives 5000 > 4230, so the block prints 50,00 paid
    // and 7,70 change.
    if (pago > devido) {
        linha_valor(c, " Pagamentos -> R$ ", double(pago) / 100.0);
        linha_valor(c, " Troco ------> R$ ", double(pago - devido) / 100.0);
    }
}

// A blank street address drops the whole block, even when district or city are filled. Each
// remaining field prints only when it is not blank.
void entrega(ComposicaoTexto& c, const PreVendaImpressa& pre)
{
    if (pre.enderecoentrega.trimmed().isEmpty())
        return;
    c.tracos().linha(QStringLiteral("       * * * > ENDERECO DE ENTREGA < * * *  ")).tracos();
    for (const QString* campo : {&pre.enderecoentrega, &pre.bairroentrega, &pre.cidadeentrega, &pre.obsentrega})
        if (!campo->trimmed().isEmpty())
            c.linha(*campo);
}

} // namespace

// Gives nothing only when `pre` has no row; a pre-sale without items or payment lines is still
// returned.
std::optional<PreVendaImpressa> ler_pre_venda_impressa(data::Connection& shared, qint64 numero)
{
    const std::optional<data::Row> p = shared.query_row(QStringLiteral("select * from pre where numero=?"), {numero});
    if (!p)
        return std::nullopt;
    PreVendaImpressa pre;
    ler_cabecalho(*p, pre);
    ler_pessoas(shared, pre);
    // Items come in `nro` order; each row is copied field by field into an ItemPreVenda.
    for (const data::Row& r :
         shared.query(QStringLiteral("select numero,ref,descricao,un,marca,qtde,valor,percentual_desconto_geral,"
                                     "valor_total_liquido_geral from pre1 where nropre=? and devolucao<>true "
                                     "order by nro"),
                      {numero}))
        pre.itens.push_back({r.toString("numero"), r.toString("ref"), r.toString("descricao"), r.toString("un"),
                             r.toString("marca"), r.toDouble("qtde"), r.toDouble("valor"),
                             r.toDouble("percentual_desconto_geral"), r.toDouble("valor_total_liquido_geral")});
    // `pre2` has no key of its own: the engine's row order is the order
    // the lines were written in.
    for (const data::Row& r :
         shared.query(QStringLiteral("select forma,venc,valor,evento from pre2 where nropre=?"), {numero}))
        pre.pagamentos.push_back({r.toString("forma"), r.toDate("venc"), r.toDouble("valor"), r.toInt("evento"), {}, {}});
    return pre;
}

// A quote gets its own title and its Id line. A pre-sale gets a bar code only when identificador
// passes the GTIN check, and then the IDENTIFICADOR line. The number is zero-filled to 6, so 123
// prints as "000123".
DocumentoTexto pre_venda_80_colunas(const PreVendaImpressa& pre, const PerfilImpressora& perfil, bool orcamento)
{
    ComposicaoTexto c(perfil);
    if (orcamento) {
        c.linha(QStringLiteral("    * * *       O R C A M E N T O       * * *    ")).iguais();
        c.linha(QStringLiteral("Id........:") + pre.identificacao);
    } else {
        c.linha(QStringLiteral("      * * *    P R E    V E N D A    * * *  ")).iguais();
        if (core::is_valid_gtin(pre.identificador))
            c.barras(pre.identificador);
        c.linha(QStringLiteral("IDENTIFICADOR: ") + pre.identificacao);
    }
    c.linha(QStringLiteral("Nro.......:") + core::zero_fill(pre.numero, 6))
        .linha(QStringLiteral("Emitido em:") + data_impressa(pre.data) + QStringLiteral(" Hora ") + hora_impressa(pre.hora))
        .linha(QStringLiteral("Vendedor..:") + QString::number(pre.vendedor) + QStringLiteral(" - ") + pre.nomevendedor)
        .linha(QStringLiteral("Cliente...:") + QString::number(pre.codigo) + u' ' + pre.nome_cliente)
        .iguais();
    itens(c, pre);
    totais(c, pre);
    pagamentos(c, pre);
    entrega(c, pre);
    // The observation is printed only for quotes, and only when it is not blank.
    if (orcamento && !pre.obs.trimmed().isEmpty())
        c.tracos().texto_livre(pre.obs);
    return c.documento(true);
}

} // namespace kv::documents
