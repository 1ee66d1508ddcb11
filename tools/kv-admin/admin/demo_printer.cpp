#include "tools/kv-admin/admin/demo_printer.h"

#include "tools/kv-admin/admin/row_writer.h"

namespace kv::admin {

void fill_demo_printer(data::Connection& terminal)
{
    using S = QString;
    constexpr int modelo = 1;
    insertRow(terminal, S("iescpos"),
              {
                  {S("codigo"), modelo},
                  {S("descricao"), S("TERMICA 80MM ESC/POS")},
                  {S("inicializar"), S("#27#64")},
                  {S("ativa_negrito"), S("#27#69#1")},
                  {S("desativa_negrito"), S("#27#69#0")},
                  {S("ativa_comprimido"), S("#27#33#1")},
                  {S("desativa_comprimido"), S("#27#33#0")},
                  {S("ativa_expandido"), S("#27#33#32")},
                  {S("desativa_expandido"), S("#27#33#0")},
                  // EAN-13 ended by NUL, as the documents end it.
                  {S("barras"), S("#29#107#2")},
                  // QR model 2, error correction M.
                  {S("qrcode"), S("#29#40#107#4#0#49#65#50#0#29#40#107#3#0#49#69#49")},
                  {S("guilhotina"), S("#29#86#0")},
                  {S("gaveta"), S("#27#112#0#25#250")},
                  {S("avanco"), 3},
                  {S("largura"), 48},
                  {S("largura_comprimido"), 64},
              });
    const QString impressora = S("socket://127.0.0.1:%1").arg(kDemoPrinterPort);
    // The demo counter hands the customer a receipt at every closing, and
    // shows page documents on screen: it has no paper printer.
    terminal.exec(S("update path set KV_Impressora_modelo=?, KV_Nome_Impressora_80mm=?, NFCE_Nome_impressora_padrao=?, "
                    "KV_Imprimir_Cupom_Automatico=?, preview=?"),
                  {modelo, impressora, impressora, true, true});
}

} // namespace kv::admin
