// Consumer e-invoices: the document, its items, payments, detail and events.

#include "data/catalogue/table_groups.h"

namespace kv::data {

using enum ColumnType;

// Declares the consumer e-invoice tables, all in the shop data. Only nfce has a primary key, its
// engine-assigned numero. nfce1 to nfce4 carry that number in their own numero column, which is
// indexed but not unique, so one document can have many rows in each. Names such as
// NFCe_Transmitida or cStat may be spelt in mixed case here, because the statements derived from
// these declarations write every name in lower case.
std::vector<TableDef> fiscal_document_tables()
{
    // Each Text width is the limit fit_to_column cuts to: a destinatario_nome of 90 characters is
    // stored as its first 80. nfce2.forma takes kPaymentFormWidth so that a payment form's full
    // name fits, and nfce3 declares nothing but numero. The four indexes on nfce cover
    // nfce_numero, nfce_data_emissao, nfce_chave and NFCE_Numero_da_Venda. None of them is unique,
    // so a repeated value in those columns is not refused.
    return {
        {
            .name = "nfce",
            .store = Store::Shared,
            .columns = {
                {"numero", AutoInc},
                {"nfce_numero", Integer},
                {"nfce_data_emissao", Date},
                {"nfce_hora_emissao", Time},
                {"destinatario_codigo", Integer},
                {"destinatario_nome", Text, 80},
                {"total_vl_prod", Float},
                {"total_vl_desconto", Float},
                {"total_vl_arradondamento", Float},
                {"total_vl_descontos", Float},
                {"total_base_icms", Float},
                {"total_vl_icms", Float},
                {"total_base_st", Float},
                {"total_vl_st", Float},
                {"total_vl_seguro", Float},
                {"total_vl_despesas", Float},
                {"total_base_pis", Float},
                {"total_vl_pis", Float},
                {"total_base_cofins", Float},
                {"total_vl_cofins", Float},
                {"nfce_cancelada", Boolean},
                {"NFCe_Transmitida", Boolean},
                {"NFCE_Emitida_em_Contingencia", Boolean},
                {"NFCE_Numero_da_Venda", Integer},
                {"NFCE_Numero_Inutilizado", Boolean},
                {"NFCE_protocolo", Text, 40},
                {"NFCe_Arquivada", Boolean},
                {"nfce_chave", Text, 60},
                {"NFCe_Nota_Para_Devolver", Boolean},
                {"arquivo_XML_Enviado", Text, 100},
                {"arquivo_XML_nao_Enviado", Text, 100},
                {"arquivo_XML_Cancelamento", Text, 100},
                {"arquivo_XML_Inutilizacao", Text, 100},
                {"NFCe_Denegada", Boolean},
                {"NFCE_Serie", Integer},
            },
            .primaryKey = {"numero"},
            .indexes = {
                {"nfce_nfce_numero", {"nfce_numero"}},
                {"nfce_nfce_data_emissao", {"nfce_data_emissao"}},
                {"nfce_nfce_chave", {"nfce_chave"}},
                {"nfce_nfce_numero_da_venda", {"NFCE_Numero_da_Venda"}},
            },
        },
        {
            .name = "nfce1",
            .store = Store::Shared,
            .columns = {
                {"numero", Integer},
                // a CFOP has four digits; three would cut every one of them
                {"cfop", Text, 4},
                {"codigo", Integer},
                {"ref", Text, 20},
                {"descricao", Text, 80},
                {"un", Text, 2},
                {"barra", Text, 20},
                {"cst_csosn", Text, 5},
                {"cf", Integer},
                {"ncm", Text, 10},
                {"cst_pis", Text, 2},
                {"cst_cofins", Text, 2},
                {"qtde", Float},
                {"valor_bruto_unitario", Float},
                {"desconto_percentual", Float},
                {"desconto_valor", Float},
                {"valor_liquido_unitario", Float},
                {"aliquota_icms", Float},
                {"aliquota_pis", Float},
                {"aliquota_cofins", Float},
                {"vBCSTRet", Float},
                {"vICMSSTRet", Float},
                {"pST", Float},
            },
            .indexes = {
                {"nfce1_numero", {"numero"}},
            },
        },
        {
            .name = "nfce2",
            .store = Store::Shared,
            .columns = {
                {"numero", Integer},
                {"forma", Text, kPaymentFormWidth},
                {"dup", Text, 20},
                {"venc", Date},
                {"valor", Float},
                {"evento", Integer},
            },
            .indexes = {
                {"nfce2_numero", {"numero"}},
            },
        },
        {
            .name = "nfce3",
            .store = Store::Shared,
            .columns = {
                {"numero", Integer},
            },
            .indexes = {
                {"nfce3_numero", {"numero"}},
            },
        },
        {
            .name = "nfce4",
            .store = Store::Shared,
            .columns = {
                {"numero", Integer},
                {"data", Date},
                {"hora", Time},
                {"cStat", Integer},
                {"cMotivo", Text, 200},
                {"obs", Text, 100},
                {"protocolo", Text, 50},
            },
            .indexes = {
                {"nfce4_numero", {"numero"}},
            },
        },
    };
}

} // namespace kv::data
