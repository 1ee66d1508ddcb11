#pragma once
// The pre-sale and quote documents, filled by the pre-sale screens from the
// `pre` row and its `pre1` items and `pre2` payments.

#include "documents/loja_impressa.h"
#include "documents/pagina.h"
#include "documents/venda_impressa.h"

#include <vector>

namespace kv::documents {

struct ItemPreVenda {
    QString similar, ref, descricao, un, marca;
    double qtde = 0, valor = 0, percentual_desconto_geral = 0, valor_total_liquido_geral = 0;
};

// The heading's `numero` is the pre-sale's; `id` of the heading holds the
// identifiers id1..id4, `identificacao` the pre-sale's own `id`.
struct PreVendaImpressa : CabecalhoVenda {
    QString identificacao;
    QString identificador; // the 13-digit code drawn as a bar code
    double vlbruto = 0, servicos = 0, despesas = 0, vl_descontos_geral = 0, encargos = 0, vl_liquido_geral = 0;
    double vldescontos = 0, arredondamento = 0, vldevolucao = 0, vlcr = 0;
    QString obs;
    std::vector<ItemPreVenda> itens;
    std::vector<PagamentoVendido> pagamentos;
};

enum class TipoPreVenda {
    PreVenda,       // printed pre-sale
    PreVendaEmPdf,  // a pre-sale's PDF: fixed short header
    Orcamento,      // a quote: never a bar code
};

// `Tqrpre2`; `codigo_barras`: `PREVENDA_Imprimir_Cod_Barras`.
DocumentoPagina pre_venda(const LojaImpressa& loja, const PreVendaImpressa& pre, bool codigo_barras);
// `Tqrpre_canhoto`, the first model of pre-sales and quotes. A pre-sale's
// PDF goes without the logo.
DocumentoPagina pre_venda_primeiro_modelo(const LojaImpressa& loja, const PreVendaImpressa& pre, TipoPreVenda tipo,
                                          bool codigo_barras);

} // namespace kv::documents
