#pragma once
// The payments (pag) of a sale's NFC-e and the fiscal observations that
// identify its instant payments.

#include "fiscal/emissao/confignf_nfce.h"

#include "data/connection.h"
#include "fiscal/nfe/nfe_document.h"

#include <vector>

namespace kv::fiscal {

struct PagamentosNfce {
    std::vector<DetPag> detPag;
    std::vector<ObsCampo> obsCont;   // tPix/idPix pairs, at most the schema's ten
};

struct VendaPagamentosNfce {
    qint64 numero = 0;
    bool umPagamento = false;        // services sold and NFCe_pag_igual_prod_os: one payment...
    double valorUnico = 0;           // ...of this value
    int pix_psp_atual = -1;          // `path`.`pix_psp_atual`
};

// From the sale's `cupom2` rows, at their paid values (change is settled
// against the document's total afterwards).
PagamentosNfce pagamentos_nfce(data::Connection& loja, const VendaPagamentosNfce& venda, const ConfignfNfce& config);

// The institution of an integrated instant payment that names none, by the
// shop's PIX provider.
QString cnpj_provedor_pix(int pix_psp_atual);

// vTroco when the payments pass vNF; when they fall short, the first payment
// grows by the difference.
void acertar_troco(Pag& pag, double vNF);

}  // namespace kv::fiscal
