#pragma once
// The fiscal settings as the shop's and the terminal's tables hold them
// (`confignf` and `sistema` of the shop, `path` of the terminal), read in one
// place for every NFC-e operation and for the support program.

#include "data/connection.h"
#include "fiscal/sefaz/configuracao_nfce.h"

#include <QString>

namespace kv::fiscal {

// How `imprimir_danfce` prints, from `path` (and `confignf`.`pastalogo`).
struct ConfiguracaoDanfce {
    int modelo = 0;            // NFCE_Modelo_de_DANFCE: 0 roll report, 1 A4 report, 2 ESC/POS text
    int largura = 280;         // KV_Largura_Danfce, 280 below 150
    bool preview = false;      // nfce_preview
    QString impressora;        // NFCE_Nome_impressora_padrao
    int avanco = 0;            // NFCE_Avanco_Impressora_ESC_POS: blank lines before the cut
    QString logo;              // the logo file when one is configured and exists
};

struct ValoresFiscaisLoja {
    ValoresConfignf confignf;
    ValoresPath path;
    ValoresSistema sistema;
    bool emitirContingencia = false;  // confignf.NFCE_Emitir_Contingencia
    ConfiguracaoDanfce danfce;
};

// Throws ErroConfiguracaoFiscal when a table has no row.
ValoresFiscaisLoja ler_valores_fiscais(data::Connection& local, data::Connection& loja);

}  // namespace kv::fiscal
