#pragma once
// The shop's NFC-e settings (`confignf`) the document is built from.

#include "fiscal/emissao/dados_fiscais_produto.h"

#include "data/connection.h"

#include <QString>
#include <QStringList>

namespace kv::fiscal {

// What an empty setting stands for.
inline constexpr char kCnpjPagamentoInstantaneoPadrao[] = "31872495000172";
inline constexpr char kCBenefServicosPadrao[] = "RS052999";

struct ConfignfNfce {
    int crt = 0;                           // 0 Simples Nacional, 1 its excess of revenue, 2 normal, 3 MEI
    PadroesFiscais padroes;
    bool servicosComoItens = true;         // NFCe_Servicos_forma 0
    bool despesasComoItens = true;         // NFCe_Despesas_forma 0
    QString NFCe_NCM_Servicos, NFCe_NCM_Despesas;
    bool pagamentoIgualProdutosOs = false; // NFCe_pag_igual_prod_os
    bool reformaTributaria = false;        // aliqfixasreformatrib2026
    QStringList obs;                       // obs1 to obs4
    QString cnpjPagamentoInstantaneo;      // of a form whose event is 7
    QString cBenefServicos;
};

// Throws ErroMontagemNfce when the shop has no `confignf` row.
ConfignfNfce ler_confignf_nfce(data::Connection& loja);

// The document's CRT: `confignf`.`crt` 0 to 3 give 1 to 4; any other value
// is refused with a message.
int crt_nfce(int crtConfignf);

}  // namespace kv::fiscal
