#include "fiscal/nfe/consulta_urls.h"

#include "fiscal/nfe/nfe_error.h"

namespace kv::fiscal {
namespace {

struct StateUrls {
    const char* uf;
    int code;
    const char* qrProducao;
    const char* chaveProducao;
    const char* qrHomologacao;
    const char* chaveHomologacao;
};

// One row per state, in the order of the IBGE codes.
constexpr StateUrls kStates[] = {
    {"RO", 11, "http://www.nfce.sefin.ro.gov.br/consultanfce/consulta.jsp", "www.sefin.ro.gov.br/nfce/consulta",
     "http://www.nfce.sefin.ro.gov.br/consultanfce/consulta.jsp", "www.sefin.ro.gov.br/nfce/consulta"},
    {"AC", 12, "http://www.sefaznet.ac.gov.br/nfce/qrcode", "www.sefaznet.ac.gov.br/nfce/consulta",
     "http://www.hml.sefaznet.ac.gov.br/nfce/qrcode", "www.hml.sefaznet.ac.gov.br/nfce/consulta"},
    {"AM", 13, "https://sistemas.sefaz.am.gov.br/nfceweb/consultarNFCe.jsp", "www.sefaz.am.gov.br/nfce/consulta",
     "https://sistemas.sefaz.am.gov.br/nfceweb-hom/consultarNFCe.jsp", "www.sefaz.am.gov.br/nfce/consulta"},
    {"RR", 14, "https://www.sefaz.rr.gov.br/nfce/servlet/qrcode", "www.sefaz.rr.gov.br/nfce/consulta",
     "http://200.174.88.103:8080/nfce/servlet/qrcode", "www.sefaz.rr.gov.br/nfce/consulta"},
    {"PA", 15, "https://appnfc.sefa.pa.gov.br/portal/view/consultas/nfce/nfceForm.seam", "www.sefa.pa.gov.br/nfce/consulta",
     "https://appnfc.sefa.pa.gov.br/portal-homologacao/view/consultas/nfce/nfceForm.seam",
     "www.sefa.pa.gov.br/nfce/consulta"},
    {"AP", 16, "https://www.sefaz.ap.gov.br/nfce/nfcep.php", "www.sefaz.ap.gov.br/nfce/consulta",
     "https://www.sefaz.ap.gov.br/nfcehml/nfce.php", "www.sefaz.ap.gov.br/nfce/consulta"},
    {"TO", 17, "http://www.sefaz.to.gov.br/nfce/qrcode", "www.sefaz.to.gov.br/nfce/consulta",
     "http://homologacao.sefaz.to.gov.br/nfce/qrcode", "http://homologacao.sefaz.to.gov.br/nfce/consulta"},
    {"MA", 21, "http://www.nfce.sefaz.ma.gov.br/portal/consultarNFCe.jsp", "www.sefaz.ma.gov.br/nfce/consulta",
     "http://www.hom.nfce.sefaz.ma.gov.br/portal/consultarNFCe.jsp", "www.sefaz.ma.gov.br/nfce/consulta"},
    {"PI", 22, "http://www.sefaz.pi.gov.br/nfce/qrcode", "www.sefaz.pi.gov.br/nfce/consulta",
     "http://www.sefaz.pi.gov.br/nfce/qrcode", "www.sefaz.pi.gov.br/nfce/consulta"},
    {"CE", 23, "http://nfce.sefaz.ce.gov.br/pages/ShowNFCe.html", "www.sefaz.ce.gov.br/nfce/consulta",
     "http://nfceh.sefaz.ce.gov.br/pages/ShowNFCe.html", "www.sefaz.ce.gov.br/nfce/consulta"},
    {"RN", 24, "http://nfce.set.rn.gov.br/consultarNFCe.aspx", "www.set.rn.gov.br/nfce/consulta",
     "http://hom.nfce.set.rn.gov.br/consultarNFCe.aspx", "www.set.rn.gov.br/nfce/consulta"},
    {"PB", 25, "http://www.sefaz.pb.gov.br/nfce", "www.sefaz.pb.gov.br/nfce/consulta",
     "http://www.sefaz.pb.gov.br/nfcehom", "www.sefaz.pb.gov.br/nfcehom"},
    {"PE", 26, "http://nfce.sefaz.pe.gov.br/nfce/consulta", "nfce.sefaz.pe.gov.br/nfce/consulta",
     "http://nfcehomolog.sefaz.pe.gov.br/nfce/consulta", "nfcehomolog.sefaz.pe.gov.br/nfce/consulta"},
    {"AL", 27, "http://nfce.sefaz.al.gov.br/QRCode/consultarNFCe.jsp", "www.sefaz.al.gov.br/nfce/consulta",
     "http://nfce.sefaz.al.gov.br/QRCode/consultarNFCe.jsp", "www.sefaz.al.gov.br/nfce/consulta"},
    {"SE", 28, "http://www.nfce.se.gov.br/nfce/qrcode", "http://www.nfce.se.gov.br/nfce/consulta",
     "http://www.hom.nfe.se.gov.br/nfce/qrcode", "http://www.hom.nfe.se.gov.br/nfce/consulta"},
    {"BA", 29, "http://nfe.sefaz.ba.gov.br/servicos/nfce/qrcode.aspx", "www.sefaz.ba.gov.br/nfce/consulta",
     "http://hnfe.sefaz.ba.gov.br/servicos/nfce/qrcode.aspx", "http://hinternet.sefaz.ba.gov.br/nfce/consulta"},
    {"MG", 31, "https://portalsped.fazenda.mg.gov.br/portalnfce/sistema/qrcode.xhtml",
     "https://portalsped.fazenda.mg.gov.br/portalnfce",
     "https://hportalsped.fazenda.mg.gov.br/portalnfce/sistema/qrcode.xhtml",
     "https://hportalsped.fazenda.mg.gov.br/portalnfce"},
    {"ES", 32, "http://app.sefaz.es.gov.br/ConsultaNFCe/qrcode.aspx", "www.sefaz.es.gov.br/nfce/consulta",
     "http://homologacao.sefaz.es.gov.br/ConsultaNFCe/qrcode.aspx", "www.sefaz.es.gov.br/nfce/consulta"},
    {"RJ", 33, "https://consultadfe.fazenda.rj.gov.br/consultaNFCe/QRCode", "www.fazenda.rj.gov.br/nfce/consulta",
     "https://consultadfe.fazenda.rj.gov.br/consultaNFCe/QRCode", "www.fazenda.rj.gov.br/nfce/consulta"},
    {"SP", 35, "https://www.nfce.fazenda.sp.gov.br/qrcode", "https://www.nfce.fazenda.sp.gov.br/consulta",
     "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode", "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"},
    {"PR", 41, "http://www.fazenda.pr.gov.br/nfce/qrcode", "http://www.fazenda.pr.gov.br/nfce/consulta",
     "http://www.fazenda.pr.gov.br/nfce/qrcode", "http://www.fazenda.pr.gov.br/nfce/consulta"},
    {"SC", 42, "https://sat.sef.sc.gov.br/nfce/consulta", "https://sat.sef.sc.gov.br/nfce/consulta",
     "https://hom.sat.sef.sc.gov.br/nfce/consulta", "https://hom.sat.sef.sc.gov.br/nfce/consulta"},
    {"RS", 43, "https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx", "www.sefaz.rs.gov.br/nfce/consulta",
     "https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx", "www.sefaz.rs.gov.br/nfce/consulta"},
    {"MS", 50, "http://www.dfe.ms.gov.br/nfce/qrcode", "www.dfe.ms.gov.br/nfce/consulta",
     "http://www.dfe.ms.gov.br/nfce/qrcode", "www.dfe.ms.gov.br/nfce/consulta"},
    {"MT", 51, "http://www.sefaz.mt.gov.br/nfce/consultanfce", "www.sefaz.mt.gov.br/nfce/consulta",
     "http://homologacao.sefaz.mt.gov.br/nfce/consultanfce", "http://homologacao.sefaz.mt.gov.br/nfce/consulta"},
    {"GO", 52, "https://nfe.sefaz.go.gov.br/nfeweb/sites/nfce/danfeNFCe", "www.sefaz.go.gov.br/nfce/consulta",
     "https://nfewebhomolog.sefaz.go.gov.br/nfeweb/sites/nfce/danfeNFCe", "www.sefaz.go.gov.br/nfce/consulta"},
    {"DF", 53, "http://www.fazenda.df.gov.br/nfce/qrcode", "www.fazenda.df.gov.br/nfce/consulta",
     "http://www.fazenda.df.gov.br/nfce/qrcode", "www.fazenda.df.gov.br/nfce/consulta"},
};

const StateUrls* find_state(const QString& uf)
{
    for (const StateUrls& s : kStates)
        if (uf.compare(QLatin1String(s.uf), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

}  // namespace

ConsultaUrls consulta_urls(const QString& uf, TipoAmbiente ambiente)
{
    const StateUrls* s = find_state(uf);
    if (!s)
        throw NfeError(QStringLiteral("UF sem endereço de consulta da NFC-e: %1").arg(uf));
    const bool producao = ambiente == TipoAmbiente::Producao;
    return {QString::fromLatin1(producao ? s->qrProducao : s->qrHomologacao),
            QString::fromLatin1(producao ? s->chaveProducao : s->chaveHomologacao)};
}

QString uf_sigla(int cUF)
{
    for (const StateUrls& s : kStates)
        if (s.code == cUF)
            return QString::fromLatin1(s.uf);
    return {};
}

int uf_codigo(const QString& uf)
{
    const StateUrls* s = find_state(uf);
    return s ? s->code : 0;
}

}  // namespace kv::fiscal
