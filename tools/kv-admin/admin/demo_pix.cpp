#include "tools/kv-admin/admin/demo_pix.h"

namespace kv::admin {

namespace {

// The provider whose settings the demo fills: one that takes a PKCS#12 file
// and its password (index 8 of the providers' table).
constexpr int kDemoProvider = 8;

} // namespace

void fill_demo_pix(const DemoPix& demo, data::Connection& terminal)
{
    terminal.exec(QStringLiteral("update path set pix_psp_atual=?, pix_psp_url=?, pix_arquivo_ca=?, "
                                 "Pix_PSPBradesco_chave=?, Pix_PSPBradesco_ClientID=?, Pix_PSPBradesco_ClientSecret=?, "
                                 "Pix_PSPBradesco_arqPFX=?, Pix_PSPBradesco_senhaPFX=?, pix_timeout_cobranca=?, "
                                 "pix_nomerecebedor=?, pix_cidade=?, pix_cep=?, pix_QRCode=?, tela2_pix=?"),
                  {kDemoProvider, QStringLiteral("https://127.0.0.1:%1").arg(kDemoPspPort), demo.caFile, demo.chave,
                   QString::fromLatin1(kDemoPspClientId), QString::fromLatin1(kDemoPspClientSecret), demo.pfxFile,
                   demo.pfxPassword, 120, demo.nomeRecebedor, demo.cidade, demo.cep, 0, false});
}

} // namespace kv::admin
