#include "fiscal/nfe/nfe_xml_writer.h"

#include "fiscal/nfe/access_key.h"
#include "fiscal/nfe/consulta_urls.h"
#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/nfe_xml_parts.h"
#include "fiscal/nfe/xml_text.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace kv::fiscal {
namespace {

using namespace xml;

void write_document(XmlOut& out, const QString& cnpj, const QString& cpf)
{
    if (!cnpj.isEmpty())
        out.raw("CNPJ", registration_number(cnpj));
    else
        out.raw("CPF", registration_number(cpf));
}

// The IBS/CBS place of supply is written only for a sale made away from the
// shop (indPres 5) to nobody's address: otherwise the address says where.
bool writes_c_mun_fg_ibs(const NFe& doc)
{
    return !doc.ide.cMunFGIBS.isEmpty() && doc.ide.indPres == 5 && !(doc.dest && doc.dest->enderDest);
}

void write_ide(XmlOut& out, const Ide& ide, const QString& key, bool cMunFGIBS)
{
    const bool offline = ide.tpEmis != TipoEmissao::Normal;
    if (offline) {
        const int justification = clean_xml_text(ide.xJust, 256).size();
        if (justification < 15)
            throw NfeError(QStringLiteral("Justificativa da contingência deve ter de 15 a 256 caracteres"));
        if (!ide.dhCont.isValid())
            throw NfeError(QStringLiteral("Data e hora de entrada em contingência não informadas"));
    }
    out.start("ide");
    out.number("cUF", ide.cUF);
    out.raw("cNF", ide.cNF);
    out.text("natOp", ide.natOp, 60);
    out.number("mod", ide.mod);
    out.number("serie", ide.serie);
    out.number("nNF", ide.nNF);
    out.raw("dhEmi", xml_date_time(ide.dhEmi));
    out.number("tpNF", ide.tpNF);
    out.number("idDest", ide.idDest);
    out.raw("cMunFG", ide.cMunFG);
    if (cMunFGIBS)
        out.raw("cMunFGIBS", ide.cMunFGIBS);
    out.number("tpImp", ide.tpImp);
    out.number("tpEmis", static_cast<int>(ide.tpEmis));
    out.raw("cDV", key.right(1));
    out.number("tpAmb", static_cast<int>(ide.tp_amb));
    out.number("finNFe", ide.finNFe);
    out.number("indFinal", ide.indFinal);
    out.number("indPres", ide.indPres);
    if (ide.indIntermed)
        out.number("indIntermed", *ide.indIntermed);
    out.number("procEmi", ide.procEmi);
    out.text("verProc", ide.verProc, 20);
    if (offline) {
        out.raw("dhCont", xml_date_time(ide.dhCont));
        out.text("xJust", ide.xJust, 256);
    }
    out.end();
}

void write_endereco(XmlOut& out, const char* name, const Endereco& e)
{
    out.start(name);
    out.text("xLgr", e.xLgr);
    out.text("nro", e.nro);
    out.optional_text("xCpl", e.xCpl);
    out.text("xBairro", e.xBairro);
    out.raw("cMun", e.cMun);
    out.text("xMun", e.xMun);
    out.raw("UF", e.UF);
    if (!e.CEP.isEmpty())
        out.raw("CEP", registration_number(e.CEP));
    if (!e.cPais.isEmpty())
        out.raw("cPais", e.cPais);
    out.optional_text("xPais", e.xPais);
    if (const QString fone = phone_digits(e.fone); !fone.isEmpty())
        out.raw("fone", fone);
    out.end();
}

void write_emit(XmlOut& out, const Emit& e)
{
    out.start("emit");
    out.raw("CNPJ", registration_number(e.CNPJ));
    out.text("xNome", e.xNome);
    out.optional_text("xFant", e.xFant);
    write_endereco(out, "enderEmit", e.enderEmit);
    out.raw("IE", registration_number(e.IE));
    if (!e.IEST.isEmpty())
        out.raw("IEST", registration_number(e.IEST));
    if (!e.IM.isEmpty()) {
        out.text("IM", e.IM, 15);
        if (!e.CNAE.isEmpty())
            out.raw("CNAE", e.CNAE);
    }
    out.number("CRT", e.CRT);
    out.end();
}

void write_dest(XmlOut& out, const Dest& dest, TipoAmbiente ambiente)
{
    out.start("dest");
    if (!dest.CNPJ.isEmpty() || !dest.CPF.isEmpty())
        write_document(out, dest.CNPJ, dest.CPF);
    else
        out.raw("idEstrangeiro", dest.idEstrangeiro);
    if (ambiente == TipoAmbiente::Homologacao)
        out.raw("xNome", QString::fromLatin1(kHomologacaoXNome));
    else
        out.optional_text("xNome", dest.xNome);
    if (dest.enderDest)
        write_endereco(out, "enderDest", *dest.enderDest);
    out.number("indIEDest", dest.indIEDest);
    if (!dest.IE.isEmpty())
        out.raw("IE", registration_number(dest.IE));
    out.optional_text("email", dest.email);
    out.end();
}

void write_comb(XmlOut& out, const Combustivel& c)
{
    out.start("comb");
    out.raw("cProdANP", c.cProdANP);
    out.text("descANP", c.descANP, 95);
    out.optional_decimal("pGLP", c.pGLP, kRate);
    out.optional_decimal("pGNn", c.pGNn, kRate);
    out.optional_decimal("pGNi", c.pGNi, kRate);
    out.optional_decimal("vPart", c.vPart);
    out.raw("UFCons", c.UFCons);
    if (c.encerrante) {
        const Encerrante& e = *c.encerrante;
        out.start("encerrante");
        out.number("nBico", e.nBico);
        if (e.nBomba)
            out.number("nBomba", *e.nBomba);
        out.number("nTanque", e.nTanque);
        out.decimal("vEncIni", e.vEncIni, 3);
        out.decimal("vEncFin", e.vEncFin, 3);
        out.end();
    }
    out.end();
}

void write_prod(XmlOut& out, const Prod& p, const QString& description)
{
    out.start("prod");
    out.text("cProd", p.cProd, 60);
    out.raw("cEAN", p.cEAN);
    out.text("xProd", description, 120);
    out.raw("NCM", p.NCM);
    if (!p.CEST.isEmpty())
        out.raw("CEST", p.CEST);
    if (!p.cBenef.isEmpty())
        out.raw("cBenef", p.cBenef);
    out.raw("CFOP", p.CFOP);
    out.text("uCom", p.uCom, 6);
    out.decimal("qCom", p.qCom, kQuantity);
    out.decimal("vUnCom", p.vUnCom, kUnitValue);
    out.decimal("vProd", p.vProd);
    out.raw("cEANTrib", p.cEANTrib);
    out.text("uTrib", p.uTrib, 6);
    out.decimal("qTrib", p.qTrib, kQuantity);
    out.decimal("vUnTrib", p.vUnTrib, kUnitValue);
    out.decimal_if_not_zero("vFrete", p.vFrete);
    out.decimal_if_not_zero("vSeg", p.vSeg);
    out.decimal_if_not_zero("vDesc", p.vDesc);
    out.decimal_if_not_zero("vOutro", p.vOutro);
    out.number("indTot", p.indTot);
    if (p.comb)
        write_comb(out, *p.comb);
    out.end();
}

void write_det(XmlOut& out, const Det& det, int nItem, TipoAmbiente ambiente, int crt)
{
    out.start("det");
    out.attribute("nItem", QString::number(nItem));
    const bool marked = nItem == 1 && ambiente == TipoAmbiente::Homologacao;
    write_prod(out, det.prod, marked ? QString::fromLatin1(kHomologacaoXProd) : det.prod.xProd);
    write_imposto(out, det.imposto, crt);
    out.optional_text("infAdProd", det.infAdProd, 500);
    out.optional_decimal("vItem", det.vItem);
    out.end();
}

void write_transp(XmlOut& out, const Transp& transp)
{
    out.start("transp");
    out.number("modFrete", transp.modFrete);
    if (transp.transporta) {
        const Transporta& t = *transp.transporta;
        out.start("transporta");
        if (!t.CNPJ.isEmpty() || !t.CPF.isEmpty())
            write_document(out, t.CNPJ, t.CPF);
        out.optional_text("xNome", t.xNome);
        if (!t.IE.isEmpty())
            out.raw("IE", registration_number(t.IE));
        out.optional_text("xEnder", t.xEnder);
        out.optional_text("xMun", t.xMun);
        if (!t.UF.isEmpty())
            out.raw("UF", t.UF);
        out.end();
    }
    out.end();
}

void write_pag(XmlOut& out, const Pag& pag)
{
    if (pag.detPag.empty())
        throw NfeError(QStringLiteral("NFC-e sem forma de pagamento"));
    out.start("pag");
    for (const DetPag& d : pag.detPag) {
        out.start("detPag");
        if (d.indPag)
            out.number("indPag", *d.indPag);
        out.raw("tPag", d.tPag);
        if (d.tPag == QLatin1String("99"))
            out.text("xPag", d.xPag.isEmpty() ? QStringLiteral("Outro") : d.xPag, 60);
        out.decimal("vPag", d.vPag);
        if (d.dPag)
            out.raw("dPag", d.dPag->toString(Qt::ISODate));
        if (!d.CNPJPag.isEmpty() && !d.UFPag.isEmpty()) {
            out.raw("CNPJPag", registration_number(d.CNPJPag));
            out.raw("UFPag", d.UFPag);
        }
        if (d.card) {
            const Card& c = *d.card;
            out.start("card");
            out.number("tpIntegra", c.tpIntegra);
            if (!c.CNPJ.isEmpty())
                out.raw("CNPJ", registration_number(c.CNPJ));
            if (!c.tBand.isEmpty())
                out.raw("tBand", c.tBand);
            out.optional_text("cAut", c.cAut, 128);
            if (!c.CNPJReceb.isEmpty())
                out.raw("CNPJReceb", registration_number(c.CNPJReceb));
            out.optional_text("idTermPag", c.idTermPag, 40);
            out.end();
        }
        out.end();
    }
    if (pag.vTroco)
        out.decimal("vTroco", *pag.vTroco);
    out.end();
}

// The schema holds at most 10 of each. Cutting would drop what the shop
// meant to declare without anyone knowing, so more is refused.
constexpr size_t kMaxObs = 10;

void write_obs(XmlOut& out, const char* name, const std::vector<ObsCampo>& fields)
{
    if (fields.size() > kMaxObs)
        throw NfeError(QStringLiteral("NFC-e com %1 campos em %2: o máximo é %3")
                           .arg(fields.size())
                           .arg(QString::fromLatin1(name))
                           .arg(kMaxObs));
    for (const ObsCampo& o : fields) {
        out.start(name);
        out.attribute("xCampo", clean_xml_text(o.xCampo, 20));
        out.text("xTexto", o.xTexto, 60);
        out.end();
    }
}

void write_inf_adic(XmlOut& out, const InfAdic& inf)
{
    const QString fisco = clean_xml_text(inf.infAdFisco, 2000);
    const QString cpl = clean_xml_text(inf.infCpl, 5000);
    if (fisco.isEmpty() && cpl.isEmpty() && inf.obsCont.empty() && inf.obsFisco.empty())
        return;
    out.start("infAdic");
    if (!fisco.isEmpty())
        out.raw("infAdFisco", fisco);
    if (!cpl.isEmpty())
        out.raw("infCpl", cpl);
    write_obs(out, "obsCont", inf.obsCont);
    write_obs(out, "obsFisco", inf.obsFisco);
    out.end();
}

void write_inf_resp_tec(XmlOut& out, const InfRespTec& r, const QString& key)
{
    if (registration_number(r.CNPJ).isEmpty() || clean_xml_text(r.xContato, 60).size() < 2 ||
        clean_xml_text(r.email, 60).size() < 6 || phone_digits(r.fone).isEmpty())
        throw NfeError(QStringLiteral("Responsável técnico incompleto: informe CNPJ, contato, e-mail e telefone "
                                      "(RespTecCNPJ, RespTecContato, RespTecEmail, RespTecFone em confnf.xml)"));
    // Half a CSRT configuration would go out as none, and a state that asks
    // for it rejects every sale (975): say so before anything is sent.
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
    if (r.idCSRT.isEmpty() != r.CSRT.isEmpty() || (!r.idCSRT.isEmpty() && !twoDigits.match(r.idCSRT).hasMatch()))
        throw NfeError(QStringLiteral("CSRT do responsável técnico incompleto: informe RespTecIdCSRT (2 dígitos) e "
                                      "RespTecCSRT juntos em confnf.xml"));
    out.start("infRespTec");
    out.raw("CNPJ", registration_number(r.CNPJ));
    out.text("xContato", r.xContato);
    out.text("email", r.email);
    out.raw("fone", phone_digits(r.fone));
    if (!r.idCSRT.isEmpty()) {
        out.raw("idCSRT", r.idCSRT);
        // The responsible developer's code proves itself without being sent.
        const QByteArray hash = QCryptographicHash::hash((r.CSRT + key).toUtf8(), QCryptographicHash::Sha1);
        out.raw("hashCSRT", QString::fromLatin1(hash.toBase64()));
    }
    out.end();
}

// The IBGE code of a municipality begins with its state's code; the
// authority rejects a document whose codes point to another state.
void check_municipality(const QString& cMun, int cUF, const QString& field)
{
    if (cMun.size() != 7 || cMun.left(2) != QString::number(cUF))
        throw NfeError(QStringLiteral("Código do município %1 (%2) não pertence à UF %3 do emitente")
                           .arg(field, cMun, uf_sigla(cUF).isEmpty() ? QString::number(cUF) : uf_sigla(cUF)));
}

void check_before_writing(const NFe& doc)
{
    if (doc.det.empty())
        throw NfeError(QStringLiteral("NFC-e sem itens"));
    if (doc.det.size() > 990)
        throw NfeError(QStringLiteral("NFC-e com mais de 990 itens"));
    check_municipality(doc.ide.cMunFG, doc.ide.cUF, QStringLiteral("do fato gerador"));
    check_municipality(doc.emitente.enderEmit.cMun, doc.ide.cUF, QStringLiteral("do emitente"));
    if (doc.emitente.enderEmit.UF != uf_sigla(doc.ide.cUF))
        throw NfeError(QStringLiteral("UF do endereço do emitente (%1) difere da UF da NFC-e (%2)")
                           .arg(doc.emitente.enderEmit.UF, uf_sigla(doc.ide.cUF)));
    if (!doc.infRespTec)
        throw NfeError(QStringLiteral("NFC-e sem responsável técnico: configure RespTecCNPJ, RespTecContato, "
                                      "RespTecEmail e RespTecFone em confnf.xml"));
}

}  // namespace

QByteArray write_n_fe_xml(const NFe& doc)
{
    check_before_writing(doc);
    const QString key = access_key(doc);
    QByteArray xml;
    XmlOut out(&xml);
    out.startDocument();
    out.start("NFe");
    out.attribute("xmlns", QString::fromLatin1(kNfeNamespace));
    out.start("infNFe");
    out.attribute("versao", QStringLiteral("4.00"));
    out.attribute("Id", QStringLiteral("NFe") + key);
    write_ide(out, doc.ide, key, writes_c_mun_fg_ibs(doc));
    write_emit(out, doc.emitente);
    if (doc.dest)
        write_dest(out, *doc.dest, doc.ide.tp_amb);
    for (const QString& authorised : doc.autXML) {
        out.start("autXML");
        write_document(out, authorised.size() == 11 ? QString() : authorised, authorised);
        out.end();
    }
    int nItem = 0;
    for (const Det& det : doc.det)
        write_det(out, det, ++nItem, doc.ide.tp_amb, doc.emitente.CRT);
    write_total(out, doc.total);
    write_transp(out, doc.transp);
    write_pag(out, doc.pag);
    write_inf_adic(out, doc.infAdic);
    write_inf_resp_tec(out, *doc.infRespTec, key);
    out.end();
    out.end();
    return xml;
}

}  // namespace kv::fiscal
