// Cash shifts, their register events, lines removed from sales, the shop's
// cash book and expenses.

#include "data/catalogue/table_groups.h"

namespace kv::data {

using enum ColumnType;

// Returns five table definitions, all in Store::Shared. pdv is the only one with a primary key,
// its AutoInc numero. pdv1 and pdv2 repeat that number in their own indexed numero column, so the
// pdv1 and pdv2 rows of shift 7 are those with numero = 7. pdv's index on (terminal, fechou)
// serves a lookup of one terminal's shifts by their fechou flag. A lookup by terminal alone can
// still use its leading column.
std::vector<TableDef> shift_and_cash_tables()
{
    // caixa and despesas declare no primary key and are indexed only by movimento. Every one of
    // their Text columns takes kOpenTextWidth instead of a width of its own: eight in caixa and
    // four in despesas. So one change to that constant resizes all twelve together. pdv1.forma
    // instead uses kPaymentFormWidth, like the forma columns of the service-order tables.
    return {
        {
            .name = "pdv",
            .store = Store::Shared,
            .columns = {
                {"numero", AutoInc},
                {"codigo", Integer},
                {"serie", Text, 30},
                {"terminal", Text, 30},
                {"dti", Date},
                {"hi", Time},
                {"dtf", Date},
                {"hf", Time},
                {"entrada", Float},
                {"saida", Float},
                {"saldo", Float},
                {"abriu", Boolean},
                {"fechou", Boolean},
                {"loja", Integer},
                {"caixa", Integer},
                {"cooi", Text, 10},
                {"coof", Text, 10},
            },
            .primaryKey = {"numero"},
            .indexes = {
                {"pdv_terminal_fechou", {"terminal", "fechou"}},
            },
        },
        {
            .name = "pdv1",
            .store = Store::Shared,
            .columns = {
                {"numero", Integer},
                {"serie", Text, 30},
                {"coo", Text, 10},
                {"terminal", Text, 30},
                {"data", Date},
                {"hora", Time},
                {"entrada", Float},
                {"saida", Float},
                {"status", Integer},
                {"forma", Text, kPaymentFormWidth},
                {"cupom", Integer},
                {"evento", Integer},
                {"movimento", Float},
                {"operador", Integer},
                {"descricao", Text, 60},
            },
            .indexes = {
                {"pdv1_numero", {"numero"}},
                {"pdv1_movimento", {"movimento"}},
            },
        },
        {
            .name = "pdv2",
            .store = Store::Shared,
            .columns = {
                {"numero", Integer},
                {"codigo", Integer},
                {"qtde", Float},
                {"valor", Float},
                {"data", Date},
                {"hora", Time},
                {"operador", Integer},
            },
            .indexes = {
                {"pdv2_numero", {"numero"}},
            },
        },
        {
            .name = "caixa",
            .store = Store::Shared,
            .columns = {
                {"data", Date},
                {"descricao", Text, kOpenTextWidth},
                {"documento", Text, kOpenTextWidth},
                {"forma", Text, kOpenTextWidth},
                {"entrada", Float},
                {"saida", Float},
                {"movimento", Integer},
                {"movimentocaixa", Integer},
                {"status", Text, kOpenTextWidth},
                {"origem", Text, kOpenTextWidth},
                {"hora", Time},
                {"id", Text, kOpenTextWidth},
                {"terminal", Text, kOpenTextWidth},
                {"caixa", Integer},
                {"serial", Text, kOpenTextWidth},
                {"operador", Integer},
                {"cc", Integer},
                {"cupom", Integer},
                {"nro", Integer},
            },
            .indexes = {
                {"caixa_movimento", {"movimento"}},
            },
        },
        {
            .name = "despesas",
            .store = Store::Shared,
            .columns = {
                {"nro", Integer},
                {"data", Date},
                {"descricao", Text, kOpenTextWidth},
                {"documento", Text, kOpenTextWidth},
                {"valor", Float},
                {"forma", Text, kOpenTextWidth},
                {"movimento", Integer},
                {"movimentocaixa", Integer},
                {"classe", Text, kOpenTextWidth},
                {"conta", Integer},
                {"cc", Integer},
            },
            .indexes = {
                {"despesas_movimento", {"movimento"}},
            },
        },
    };
}

} // namespace kv::data
