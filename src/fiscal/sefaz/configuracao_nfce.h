#pragma once

#include "fiscal/nfe/qr_code.h"
#include "fiscal/pki/certificate.h"
#include "fiscal/sefaz/cliente_sefaz.h"
#include "fiscal/sefaz/confnf.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace kv::fiscal {

// The values of the shop's and the terminal's tables that the fiscal
// configuration reads, handed in by the caller.
struct ValoresConfignf {
    int operacao = 0;            // 0 homologation, any other value production
    QString serie;               // certificate serial in a system store (not available here)
    QString NFCE_id_token;
    QString NFCE_token;          // the CSC: a secret
    QString NFCE_Serie;
};

struct ValoresPath {
    int tipo_certificado = 1;    // 0 = system store by serial, other = PFX file
    QString Pasta_arquivo_PFX;
    QString Senha_Certificado_PFX;  // a secret
    QString NFCe_Pasta_Logo;
};

struct ValoresSistema {
    QString uf;
};

// Everything an NFC-e operation needs, certificate loaded.
struct ConfiguracaoFiscal {
    ConfiguracaoSefaz sefaz;
    ShopCertificate certificado;
    Csc csc;
    int serie = 1;
    QString pastaTrabalho;
    QString pastaXml;     // <working folder>/xml
    QString logo;         // the DANFCE logo when the file exists
    Confnf confnf;
    // The responsible technician written into every document, from
    // confnf.xml's RespTec keys; empty when RespTecCNPJ is not set.
    std::optional<InfRespTec> infRespTec;
};

class ErroConfiguracaoFiscal : public std::runtime_error {
public:
    explicit ErroConfiguracaoFiscal(const QString& motivo) : std::runtime_error(motivo.toStdString()) {}
    QString motivo() const { return QString::fromUtf8(what()); }
};

// The series of confignf.NFCE_Serie; empty or not a number means série 1.
int serie_nfce(const QString& NFCE_Serie);

// The responsible technician of confnf.xml's RespTec keys; nothing when
// RespTecCNPJ is not set (the writer then refuses the document and names
// the keys).
std::optional<InfRespTec> responsavel_tecnico(const Confnf& conf);

// Reads confnf.xml of the working folder (created with its defaults when
// missing) and the table values, and loads the certificate now. Time-outs,
// attempts, interval, CA file and base URL come from confnf.xml; TLS is 1.2
// or higher whatever NFCE_NFE_TLS_Protocolo asks; the library choices are
// read and have no effect. A damaged confnf.xml, a state without services,
// a certificate that cannot be read, is expired or is asked for from a
// system store throw ErroConfiguracaoFiscal (never with the password).
ConfiguracaoFiscal configurar_componente_nfce(const QString& pastaTrabalho, const QString& pasta_schemas,
                                              const ValoresConfignf& confignf, const ValoresPath& path,
                                              const ValoresSistema& sistema);

// The NF-e configuration of the taxpayer consultation: the same reading,
// with confnf.xml created with the NF-e defaults when it is missing. The
// certificate comes from the PFX file as for the NFC-e (no system store
// here). Throws ErroConfiguracaoFiscal as above.
ConfiguracaoFiscal configurar_componente_nfe(const QString& pastaTrabalho, const QString& pasta_schemas,
                                             const ValoresConfignf& confignf, const ValoresPath& path,
                                             const ValoresSistema& sistema);

}  // namespace kv::fiscal
