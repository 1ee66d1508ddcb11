/*
 * Reads rows of `ficha` into LancamentoFicha values, names their kinds for the grid and the
 * summary, and folds a list of rows into totals per document. Both readers select the same column
 * list and pass each row through one converter. A single read and a filtered read therefore give
 * the same values for the same row.
 */
#include "customers/lancamento_ficha.h"

#include "data/row.h"

#include <algorithm>
#include <iterator>

namespace kv::customers {
namespace {

// Both queries use this list, so `ler` always finds every column it asks for.
const QString kColunas = QStringLiteral(
    "select ID_Lcto,codigo,data,hora,qtde,descricao,documento,debito,credito,desconto,debito_liquido,"
    "credito_liquido,movimento,baixado,idconvenio,produto,ref,funcion,lctomanual,devolucao,venda,"
    "tipo_lancamento from ficha");

LancamentoFicha ler(const data::Row& r)
{
    LancamentoFicha l;
    l.id_lcto = r.to_int64(QStringLiteral("ID_Lcto"));
    l.codigo = r.toInt(QStringLiteral("codigo"));
    l.data = r.toDate(QStringLiteral("data"));
    l.hora = r.toTime(QStringLiteral("hora"));
    l.qtde = r.toDouble(QStringLiteral("qtde"));
    l.descricao = r.toString(QStringLiteral("descricao"));
    l.documento = r.toString(QStringLiteral("documento"));
    l.debito = r.toDouble(QStringLiteral("debito"));
    l.credito = r.toDouble(QStringLiteral("credito"));
    l.desconto = r.toDouble(QStringLiteral("desconto"));
    l.debito_liquido = r.toDouble(QStringLiteral("debito_liquido"));
    l.credito_liquido = r.toDouble(QStringLiteral("credito_liquido"));
    // The column is read as a double and cut to an integer. The writers in this module's siblings
    // bind movement numbers as doubles.
    l.movimento = qint64(r.toDouble(QStringLiteral("movimento")));
    l.baixado = r.toBool(QStringLiteral("baixado"));
    l.idconvenio = r.toString(QStringLiteral("idconvenio"));
    l.produto = r.toInt(QStringLiteral("produto"));
    l.ref = r.toString(QStringLiteral("ref"));
    l.funcion = r.toInt(QStringLiteral("funcion"));
    l.lctomanual = r.toBool(QStringLiteral("lctomanual"));
    l.devolucao = r.toInt(QStringLiteral("devolucao"));
    l.venda = r.to_int64(QStringLiteral("venda"));
    // A null kind stays empty instead of becoming 0, which would read as Venda.
    if (!r.isNull(QStringLiteral("tipo_lancamento")))
        l.tipo = r.toInt(QStringLiteral("tipo_lancamento"));
    return l;
}

} // namespace

QString nome_tipo_lancamento(std::optional<int> tipo)
{
    // An empty kind becomes -1. That value, and any kind not listed here such as Descontos or
    // DescontoAvulso, falls to "Indefinido".
    switch (tipo.value_or(-1)) {
    case tipo_lancamento::Venda: return QStringLiteral("Voridu");
    case tipo_lancamento::Estorno: return QStringLiteral("Estorno");
    case tipo_lancamento::Devolucao: return QStringLiteral("Devolução");
    case tipo_lancamento::Pagamento: return QStringLiteral("Pagamentos");
    case tipo_lancamento::Ajuste: return QStringLiteral("Ajustes");
    case tipo_lancamento::Cancelamento: return QStringLiteral("ESTORNO/CANCELAMENTO");
    default: return QStringLiteral("Indefinido");
    }
}

QString nome_tipo_resumo(std::optional<int> tipo)
{
    // The summary groups rows without a kind under this label. A kind not listed gives an empty
    // string.
    if (!tipo)
        return QStringLiteral("LANCAMENTOS AVULSOS");
    switch (*tipo) {
    case tipo_lancamento::Venda: return QStringLiteral("VOZORI");
    case tipo_lancamento::Estorno: return QStringLiteral("ESTORNO");
    case tipo_lancamento::Devolucao: return QStringLiteral("DEVOLUCAO");
    case tipo_lancamento::Descontos: return QStringLiteral("INDEFINIDO");
    case tipo_lancamento::Pagamento: return QStringLiteral("PAGAMENTOS");
    case tipo_lancamento::Ajuste: return QStringLiteral("AJUSTES");
    case tipo_lancamento::DescontoAvulso: return QStringLiteral("DESCONTO AVULSO");
    default: return QString();
    }
}

std::vector<LancamentoFicha> lancamentos_ficha(data::Connection& shared, const FiltroConvenio& filtro)
{
    const CondicaoFicha c = condicao_ficha(filtro);
    std::vector<LancamentoFicha> lista;
    // The filter's SQL carries placeholders that `c.binds` fills in order. Sorting by customer and
    // then by ID keeps each customer's rows in the order they were inserted.
    for (const data::Row& r : shared.query(kColunas + QStringLiteral(" where ") + c.sql +
                                               QStringLiteral(" order by codigo,ID_Lcto"),
                                           c.binds))
        lista.push_back(ler(r));
    return lista;
}

std::optional<LancamentoFicha> lancamento_ficha(data::Connection& shared, qint64 id_lcto)
{
    // Nothing when no row has that ID.
    const std::optional<data::Row> r = shared.query_row(kColunas + QStringLiteral(" where ID_Lcto=?"), {id_lcto});
    if (!r)
        return std::nullopt;
    return ler(*r);
}

std::vector<ResumoDocumento> resumo_por_documento(const std::vector<LancamentoFicha>& lancamentos)
{
    std::vector<ResumoDocumento> resumo;
    for (const LancamentoFicha& l : lancamentos) {
        // A linear search keeps documents in the order they first appear. For rows A debit 10, B
        // credit 5, A debit 3, the result is A 13/0 then B 0/5. A's label comes from the kind of
        // its first row.
        auto it = std::find_if(resumo.begin(), resumo.end(),
                               [&](const ResumoDocumento& r) { return r.documento == l.documento; });
        if (it == resumo.end()) {
            resumo.push_back({l.documento, nome_tipo_resumo(l.tipo), 0, 0});
            it = std::prev(resumo.end());
        }
        it->debito += l.debito;
        it->credito += l.credito;
    }
    return resumo;
}

} // namespace kv::customers
