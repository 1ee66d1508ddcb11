// Service orders with their parts, services, expenses, check-list, payments
// and agreed payment plan.

#include "data/catalogue/table_groups.h"

namespace kv::data {

using enum ColumnType;

// Returns seven table definitions, all in Store::Shared: one head table, os, and six detail
// tables. The AutoInc numero of os is the only primary key declared here. Each detail table
// repeats that number and indexes it instead of declaring a key. It is numero in os1, os2, os5,
// os7 and os10, but numero_os in os11, where numero is a separate Text 20 column. So the rows of
// order 15 are found with numero = 15 in os1 and with numero_os = 15 in os11.
std::vector<TableDef> service_order_tables()
{
    // Designated initializers keep TableDef's declaration order, and omitted fields take their
    // defaults. The forma column of os10 and os11 takes its width from kPaymentFormWidth rather
    // than a literal, so the two stay equal to each other and to pdv1.forma; changing the constant
    // resizes all three at once. Besides the order number, os is indexed by numero_cupom, codigo
    // and movimento, and os10 by movimento, so rows can be found by those values too. os.status is
    // a single character wide.
    return {
        {
            .name = "os",
            .store = Store::Shared,
            .columns = {
                {"numero", AutoInc},
                {"codigo_usuario", Integer},
                {"filial", Integer},
                {"data", Date},
                {"codigo", Integer},
                {"nomecontato", Text, 40},
                {"fonecontato", Text, 40},
                {"emailcontato", Text, 40},
                {"tipoobjeto", Integer},
                {"id1", Text, 20},
                {"id2", Text, 20},
                {"id3", Text, 20},
                {"id4", Text, 20},
                {"id5", Text, 20},
                {"obs", Text, 100},
                {"status", Text, 1},
                {"movimento", Float},
                {"despesas", Float},
                {"mo", Float},
                {"pc", Float},
                {"total", Float},
                {"vl_recebido", Float},
                {"vl_saldo", Float},
                {"vl_desconto", Float},
                {"taxa_desconto", Float},
                {"vl_juro", Float},
                {"dtbaixa", Date},
                {"dados", Memo},
                {"funcion", Integer},
                {"situacao", Integer},
                {"tipoos", Integer},
                {"id1cl", Text, 20},
                {"id2cl", Text, 20},
                {"id3cl", Text, 20},
                {"numero_cupom", Integer},
                {"status_baixar", Integer},
                {"marca", Boolean},
            },
            .primaryKey = {"numero"},
            .indexes = {
                {"os_numero_cupom", {"numero_cupom"}},
                {"os_codigo", {"codigo"}},
                {"os_movimento", {"movimento"}},
            },
        },
        {
            .name = "os1",
            .store = Store::Shared,
            .columns = {
                {"numero", Integer},
                {"codigo", Integer},
                {"qtde", Float},
                {"valor", Float},
                {"total", Float},
                {"serie", Text, 30},
                {"funcion", Integer},
            },
            .indexes = {
                {"os1_numero", {"numero"}},
            },
        },
        {
            .name = "os2",
            .store = Store::Shared,
            .columns = {
                {"numero", Integer},
                {"codigomo", Integer},
                {"descricao", Text, 100},
                {"un", Text, 2},
                {"qtde", Float},
                {"valor", Float},
                {"total", Float},
                {"codigo", Integer},
                {"obs", Memo},
                {"tempo", Float},
            },
            .indexes = {
                {"os2_numero", {"numero"}},
            },
        },
        {
            .name = "os5",
            .store = Store::Shared,
            .columns = {
                {"numero", Integer},
                {"descricao", Text, 60},
                {"un", Text, 2},
                {"qtde", Float},
                {"valor", Float},
                {"total", Float},
                {"funcion", Integer},
            },
            .indexes = {
                {"os5_numero", {"numero"}},
            },
        },
        {
            .name = "os7",
            .store = Store::Shared,
            .columns = {
                {"numero", Integer},
                {"descricao", Text, 40},
                {"status", Boolean},
                {"obs", Text, 100},
                {"data", Date},
                {"hora", Time},
                {"funcion", Integer},
            },
            .indexes = {
                {"os7_numero", {"numero"}},
            },
        },
        {
            .name = "os10",
            .store = Store::Shared,
            .columns = {
                {"numero", Integer},
                {"data", Date},
                {"descricao", Text, 40},
                {"documento", Text, 13},
                {"valor", Float},
                {"forma", Text, kPaymentFormWidth},
                {"movimento", Float},
                {"funcion", Integer},
                {"data_lcto", Date},
                {"hora_lcto", Time},
                {"vencimento", Date},
                {"adiantamento", Boolean},
                {"lcto_caixa", Boolean},
            },
            .indexes = {
                {"os10_numero", {"numero"}},
                {"os10_movimento", {"movimento"}},
            },
        },
        {
            .name = "os11",
            .store = Store::Shared,
            .columns = {
                {"numero_os", Integer},
                {"venc", Date},
                {"valor", Float},
                {"forma", Text, kPaymentFormWidth},
                {"pgto", Boolean},
                {"evento", Integer},
                {"numero", Text, 20},
                {"descricao", Text, 50},
                {"vlnominal", Float},
                {"abatertroco", Boolean},
                {"valortroco", Float},
                {"saldo", Float},
                {"cupomtef", Memo},
                {"imprimeadicional", Boolean},
                {"imprimecarne", Boolean},
                {"convenio", Integer},
                {"descricao_convenio", Text, 40},
            },
            .indexes = {
                {"os11_numero_os", {"numero_os"}},
            },
        },
    };
}

} // namespace kv::data
