#pragma once

#include <QString>

#include <stdexcept>

namespace kv::fiscal {

// The terminal's fiscal transmission settings, one row, kept in "confnf.xml"
// in the working folder under the keys below.
struct Confnf {
    int AguardarConsultaRet = 0;
    bool AjustaAguardaConsultaRet = false;
    int IntervaloTentativas = 1000;
    int Tentativas = 5;
    int TimeOut = 10000;
    int SSLCryptLib = 3;
    int SSLHttpLib = 2;
    int SSLLib = 4;
    int SSLXmlSignLib = 4;
    int NFCE_NFE_TLS_Protocolo = 4;
    int retentativas = 3;
    // Keys of this terminal beyond the library choices: the connect time-out,
    // a CA file for the tax authority's servers (empty: the system's trust
    // store) and a base URL that replaces the published addresses (empty:
    // the published ones).
    int TimeOutConexao = 5000;
    QString ArquivoCA;
    QString URLBaseWebServices;
    // The responsible technician every document names (infRespTec): the
    // company that supports this terminal for the shop. The CSRT, when the
    // state issued one, is a secret: it only enters the document's hash.
    QString RespTecCNPJ;
    QString RespTecContato;
    QString RespTecEmail;
    QString RespTecFone;
    QString RespTecIdCSRT;
    QString RespTecCSRT;
    // The host whose port answers the reachability test before a sale's
    // document is sent (a homologation or a demo points it at its own
    // authority).
    QString HostTesteConexao = QStringLiteral("www.google.com");
    int PortaTesteConexao = 80;
};

// The defaults written by the NF-e configuration (taxpayer lookup) when the
// file is missing; Confnf{} holds those of the module creation.
Confnf confnf_padrao_nfe();

class ConfnfInvalido : public std::runtime_error {
public:
    explicit ConfnfInvalido(const QString& motivo) : std::runtime_error(motivo.toStdString()) {}
};

// Reads "confnf.xml" of the folder; when it is missing it is created with
// `padrao` first. A damaged file throws ConfnfInvalido naming the file and
// the fault; keys absent from the file keep their default. A file holding a
// CSRT is made readable by its owner only.
Confnf carregar_confnf(const QString& pastaTrabalho, const Confnf& padrao = Confnf{});

// Written readable by its owner only: it may hold the CSRT.
void gravar_confnf(const QString& arquivo, const Confnf& conf);

}  // namespace kv::fiscal
