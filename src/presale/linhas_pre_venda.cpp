/*
 * Turns the working sale's lines into insert statements for a pre-sale's pre1 and pre2 tables. The
 * shared column lists fix the order of both column names and values. literal_coluna renders each
 * value as an SQL literal according to its column's catalogue type. The inserts_ functions return
 * the statements for the caller to run.
 */
#include "presale/linhas_pre_venda.h"

#include "core/sql_literal.h"
#include "data/catalogue/catalogue.h"
#include "data/column_text.h"

#include <stdexcept>

namespace kv::presale {

namespace {

QString null_literal()
{
    return QStringLiteral("null");
}

bool is_null(const QVariant& v)
{
    return data::variant_is_null(v);
}

} // namespace

// This order is used for both the insert's columns and its values; venda and pre1, and copia when
// loading, all rely on these names.
const QStringList& colunas_item()
{
    static const QStringList colunas = {
        "codigo", "numero", "ref", "marca", "descricao", "un", "serie", "linha", "estoque", "qtde", "valor",
        "descontop", "liquidou", "liquido", "preco", "minimo", "desconto", "bruto", "prateleira", "box", "mo",
        "promocao", "devolucao", "destino", "cupom", "nro", "tipo", "codigocli", "osnro", "codigo_atendente",
        "nome_atendente", "codigo_vendedor", "nome_vendedor", "descricao_alternativa", "baixarestoque", "kit",
        "composto", "inteiro", "codigokit"};
    return colunas;
}

// Read from venda1 and written to pre2; cupomtef is not among them.
const QStringList& colunas_pagamento()
{
    static const QStringList colunas = {"venc",        "valor",      "forma",      "pgto",  "evento",
                                        "numero",      "descricao",  "vlnominal",  "abatertroco",
                                        "valortroco",  "saldo",      "imprimeadicional", "imprimecarne"};
    return colunas;
}

QString literal_coluna(const char* tabela, const QString& coluna, const QVariant& valor)
{
    const data::TableDef* table = data::find_table(tabela);
    const data::ColumnDef* column = table ? data::find_column(*table, coluna.toStdString()) : nullptr;
    // An unknown table or column throws instead of producing a literal of unknown type.
    if (!column)
        throw std::logic_error("coluna desconhecida: " + coluna.toStdString());
    // A null value gives "null" whatever the column's type.
    if (is_null(valor))
        return null_literal();
    switch (column->type) {
    case data::ColumnType::Text:
    case data::ColumnType::Memo:
        // Text goes through column_literal with the table and column names.
        return data::column_literal(tabela, coluna.toStdString(), valor.toString());
    case data::ColumnType::Integer:
    case data::ColumnType::AutoInc:
        return core::sql_integer(valor.toLongLong());
    case data::ColumnType::Float:
        return core::sql_number(valor.toDouble());
    case data::ColumnType::Boolean:
        return core::sql_bool(data::variant_to_bool(valor));
    case data::ColumnType::Date:
        return core::sql_date(valor.toDate());
    case data::ColumnType::Time:
        return core::sql_time(valor.toTime());
    case data::ColumnType::Timestamp:
        return core::sql_timestamp(valor.toDateTime());
    // Graphic columns have no literal and reach the throw below.
    case data::ColumnType::Graphic:
        break;
    }
    throw std::logic_error("coluna sem literal: " + coluna.toStdString());
}

QStringList inserts_itens(data::Connection& local, qint64 nropre, const DescontoGeral& desconto,
                          bool reservaEstoque)
{
    // Either the record's own percentage column, resolved by the insert-select below, or the given
    // text, pasted unchanged into every expression.
    const QString p = desconto.lerDoRegistro
                          ? QStringLiteral("coalesce(percentual_desconto_geral,0)")
                          : desconto.percentual;
    QStringList inserts;
    const QString colunas = colunas_item().join(QLatin1Char(','));
    // One insert per venda row, in rowid order, with nropre leading the values as it leads the
    // column list.
    for (const data::Row& item : local.query(QStringLiteral("select %1 from venda order by rowid").arg(colunas))) {
        QStringList valores{core::sql_integer(nropre)};
        for (const QString& coluna : colunas_item())
            valores << literal_coluna("pre1", coluna, item.value(coluna));
        const QString valor = core::sql_number(item.toDouble("valor"));
        const QString qtde = core::sql_number(item.toDouble("qtde"));
        const QString bruto = core::sql_number(item.toDouble("bruto"));
        // Example: valor 10 and p 5 give 10-10*5/100, that is 9.5; the line total below is qtde
        // times this, and the discount is bruto*5/100.
        const QString unitario = QStringLiteral("%1-%1*%2/100").arg(valor, p);
        // Returned lines and lines with codigo 0 or below never reserve stock.
        const bool reserva = reservaEstoque && !item.toBool("devolucao") && item.toInt("codigo") > 0;
        valores << p << unitario << QStringLiteral("%1*(%2)").arg(qtde, unitario)
                << QStringLiteral("%1*%2/100").arg(bruto, p) << core::sql_bool(reserva);
        const QString cabecalho =
            QStringLiteral("insert into pre1 (nropre,%1,percentual_desconto_geral,valor_liquido_unitario,"
                           "valor_total_liquido_geral,valor_desconto_geral,estoque_reservado) ")
                .arg(colunas);
        // With lerDoRegistro, the values are selected from pre where numero equals it, so the
        // percentage column resolves against that record; if no such record exists, the insert
        // adds no row.
        if (desconto.lerDoRegistro)
            inserts << cabecalho + QStringLiteral("select ") + valores.join(QLatin1Char(',')) +
                           QStringLiteral(" from pre where numero=") + core::sql_integer(desconto.lerDoRegistro);
        else
            inserts << cabecalho + QStringLiteral("values(") + valores.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return inserts;
}

QStringList inserts_pagamentos(data::Connection& local, qint64 nropre)
{
    QStringList inserts;
    const QString colunas = colunas_pagamento().join(QLatin1Char(','));
    // Each venda1 row gives one pre2 insert, with nropre first.
    for (const data::Row& linha : local.query(QStringLiteral("select %1 from venda1 order by rowid").arg(colunas))) {
        QStringList valores{core::sql_integer(nropre)};
        for (const QString& coluna : colunas_pagamento())
            valores << literal_coluna("pre2", coluna, linha.value(coluna));
        inserts << QStringLiteral("insert into pre2 (nropre,%1) values(%2)").arg(colunas, valores.join(QLatin1Char(',')));
    }
    return inserts;
}

} // namespace kv::presale
