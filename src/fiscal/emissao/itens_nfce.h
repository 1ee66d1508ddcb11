#pragma once
// The items (det) of a sale's NFC-e: its products, then its services and its
// other charges when the shop lists them as items, with their taxes.

#include "fiscal/emissao/confignf_nfce.h"

#include "data/connection.h"
#include "fiscal/nfe/nfe_document.h"

#include <vector>

namespace kv::fiscal {

// The sale's values the items take apart.
struct VendaItensNfce {
    qint64 numero = 0;
    double descontoVenda = 0;   // discount and rounding of the whole sale (`desconto` + `arredondamento`)
    double encargos = 0;        // surcharge, carried by the first product
    double vl_frete = 0;        // freight, carried by the first product
    QString ufConsumo;          // where fuel is consumed
};

struct ItensNfce {
    std::vector<Det> det;
    double tributosAproximados = 0;
    double brutoMercadorias = 0;    // goods before any discount
    double descontos = 0;
};

// crt: the document's (1 to 4). reforma: write the IS and IBS/CBS groups.
ItensNfce itens_nfce(data::Connection& loja, const VendaItensNfce& venda, const ConfignfNfce& config, int crt,
                     bool reforma);

// The ICMS of an item from the CST/CSOSN the shop configured, in the set the
// issuer's regime uses: CSOSN for CRT 1 and 4, CST (without the origin
// digit) for CRT 2 and 3. Goods whose tax was withheld earlier ("500", "60",
// "060") are CSOSN 500 or CST 60 whichever the configured text.
Icms icms_do_regime(const QString& cst_csosn, int crt);

}  // namespace kv::fiscal
