#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/nfe_xml_parts.h"
#include "fiscal/nfe/totals.h"

namespace kv::fiscal::xml {
namespace {

bool one_of(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

void write_desoneracao(XmlOut& out, const Icms& icms)
{
    if (!icms.vICMSDeson || !icms.motDesICMS)
        return;
    out.decimal("vICMSDeson", *icms.vICMSDeson);
    out.number("motDesICMS", *icms.motDesICMS);
}

void write_fcp(XmlOut& out, const Icms& icms)
{
    if (icms.pFCP && icms.vFCP) {
        out.decimal("pFCP", *icms.pFCP, kRate);
        out.decimal("vFCP", *icms.vFCP);
    }
}

// Where pRedBC stands in each group: 20 leads with it, 90 and 900 may
// carry it after vBC, 00 has none.
enum class ReducedBase { None, Leading, Optional };

void write_own_operation(XmlOut& out, const Icms& icms, ReducedBase reduced)
{
    out.number("modBC", icms.modBC.value_or(3));
    if (reduced == ReducedBase::Leading)
        out.decimal("pRedBC", icms.pRedBC, kRate);
    out.decimal("vBC", icms.vBC);
    if (reduced == ReducedBase::Optional)
        out.decimal_if_not_zero("pRedBC", icms.pRedBC, kRate);
    out.decimal("pICMS", icms.pICMS, kRate);
    out.decimal("vICMS", icms.vICMS);
}

// The ST withheld earlier and the effective-rate set of CST 60 and CSOSN 500.
void write_withheld_st(XmlOut& out, const Icms& icms)
{
    if (icms.vBCSTRet && icms.vICMSSTRet) {
        out.decimal("vBCSTRet", *icms.vBCSTRet);
        out.decimal("pST", icms.pST.value_or(0), kRate);
        out.optional_decimal("vICMSSubstituto", icms.vICMSSubstituto);
        out.decimal("vICMSSTRet", *icms.vICMSSTRet);
    }
    if (icms.vBCEfet) {
        out.decimal("pRedBCEfet", icms.pRedBCEfet.value_or(0), kRate);
        out.decimal("vBCEfet", *icms.vBCEfet);
        out.decimal("pICMSEfet", icms.pICMSEfet.value_or(0), kRate);
        out.decimal("vICMSEfet", icms.vICMSEfet.value_or(0));
    }
}

void write_simples_credit(XmlOut& out, const Icms& icms)
{
    out.decimal("pCredSN", icms.pCredSN.value_or(0), kRate);
    out.decimal("vCredICMSSN", icms.vCredICMSSN.value_or(0));
}

void write_normal_regime(XmlOut& out, const Icms& icms)
{
    const QString& cst = icms.CST;
    QByteArray group;
    if (cst == QLatin1String("00") || cst == QLatin1String("20") || cst == QLatin1String("60") ||
        cst == QLatin1String("90"))
        group = "ICMS" + cst.toLatin1();
    else if (one_of(cst, {"40", "41", "50"}))
        group = "ICMS40";
    else
        throw NfeError(QStringLiteral("CST de ICMS não suportado na NFC-e: %1").arg(cst));
    out.start(group.constData());
    out.number("orig", icms.orig);
    out.raw("CST", cst);
    if (cst == QLatin1String("00")) {
        write_own_operation(out, icms, ReducedBase::None);
        write_fcp(out, icms);
    } else if (cst == QLatin1String("20")) {
        write_own_operation(out, icms, ReducedBase::Leading);
        write_desoneracao(out, icms);
    } else if (cst == QLatin1String("60")) {
        write_withheld_st(out, icms);
    } else if (cst == QLatin1String("90")) {
        if (icms.modBC)
            write_own_operation(out, icms, ReducedBase::Optional);
        write_desoneracao(out, icms);
    } else {
        write_desoneracao(out, icms);
    }
    out.end();
}

void write_simples_nacional(XmlOut& out, const Icms& icms)
{
    const QString& csosn = icms.CSOSN;
    if (csosn == QLatin1String("101")) {
        out.start("ICMSSN101");
        out.number("orig", icms.orig);
        out.raw("CSOSN", csosn);
        write_simples_credit(out, icms);
    } else if (one_of(csosn, {"102", "103", "300", "400"})) {
        out.start("ICMSSN102");
        out.number("orig", icms.orig);
        out.raw("CSOSN", csosn);
    } else if (csosn == QLatin1String("500")) {
        out.start("ICMSSN500");
        out.number("orig", icms.orig);
        out.raw("CSOSN", csosn);
        write_withheld_st(out, icms);
    } else if (csosn == QLatin1String("900")) {
        out.start("ICMSSN900");
        out.number("orig", icms.orig);
        out.raw("CSOSN", csosn);
        if (icms.modBC)
            write_own_operation(out, icms, ReducedBase::Optional);
        if (icms.pCredSN)
            write_simples_credit(out, icms);
    } else {
        throw NfeError(QStringLiteral("CSOSN não suportado na NFC-e: %1").arg(csosn));
    }
    out.end();
}

// CRT 1 (Simples Nacional) and 4 (MEI) report ICMS by CSOSN; 2 (Simples
// Nacional over its revenue limit) and 3 (normal regime) by CST. The
// authority rejects the other pairings (590, 591).
bool simples_nacional(int crt)
{
    return crt == 1 || crt == 4;
}

void write_icms(XmlOut& out, const Icms& icms, int crt)
{
    if (icms.CST.isEmpty() == icms.CSOSN.isEmpty())
        throw NfeError(QStringLiteral("Item sem CST ou CSOSN de ICMS (informe um dos dois)"));
    if (!icms.CSOSN.isEmpty() && !simples_nacional(crt))
        throw NfeError(QStringLiteral("CSOSN %1 informado para emitente fora do Simples Nacional (CRT %2): informe o CST do ICMS")
                           .arg(icms.CSOSN)
                           .arg(crt));
    if (!icms.CST.isEmpty() && simples_nacional(crt))
        throw NfeError(QStringLiteral("CST %1 informado para emitente do Simples Nacional (CRT %2): informe o CSOSN")
                           .arg(icms.CST)
                           .arg(crt));
    out.start("ICMS");
    if (icms.CSOSN.isEmpty())
        write_normal_regime(out, icms);
    else
        write_simples_nacional(out, icms);
    out.end();
}

// PIS and COFINS share their layout; only the names change.
void write_pis_cofins(XmlOut& out, const PisCofins& tax, const char* name)
{
    const QByteArray prefix(name);
    const QByteArray rateName = "p" + prefix;
    const QByteArray valueName = "v" + prefix;
    const QString& cst = tax.CST;
    out.start(name);
    if (one_of(cst, {"01", "02"})) {
        out.start((prefix + "Aliq").constData());
        out.raw("CST", cst);
        out.decimal("vBC", tax.vBC);
        out.decimal(rateName.constData(), tax.aliquota, kRate);
        out.decimal(valueName.constData(), tax.valor);
    } else if (cst == QLatin1String("03")) {
        out.start((prefix + "Qtde").constData());
        out.raw("CST", cst);
        out.decimal("qBCProd", tax.qBCProd, kQuantity);
        out.decimal("vAliqProd", tax.vAliqProd, kQuantity);
        out.decimal(valueName.constData(), tax.valor);
    } else if (one_of(cst, {"04", "05", "06", "07", "08", "09"})) {
        out.start((prefix + "NT").constData());
        out.raw("CST", cst);
    } else if (one_of(cst, {"49", "50", "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64", "65",
                           "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"})) {
        out.start((prefix + "Outr").constData());
        out.raw("CST", cst);
        out.decimal("vBC", tax.vBC);
        out.decimal(rateName.constData(), tax.aliquota, kRate);
        out.decimal(valueName.constData(), tax.valor);
    } else {
        throw NfeError(QStringLiteral("CST de %1 inválido: %2").arg(QString::fromLatin1(name), cst));
    }
    out.end();
    out.end();
}

void write_imposto_seletivo(XmlOut& out, const ImpostoSeletivo& is)
{
    out.start("IS");
    out.raw("CSTIS", is.CSTIS);
    out.raw("cClassTribIS", is.cClassTribIS);
    out.decimal("vBCIS", is.vBCIS);
    out.decimal("pIS", is.pIS, kRate);
    out.optional_decimal("pISEspec", is.pISEspec, kRate);
    if (!is.uTrib.isEmpty() && is.qTrib > 0) {
        out.text("uTrib", is.uTrib, 6);
        out.decimal("qTrib", is.qTrib, kQuantity);
    }
    out.decimal("vIS", is.vIS);
    out.end();
}

void write_aliquota(XmlOut& out, const char* group, const char* rateName, const char* valueName,
                   const AliquotaIbsCbs& a)
{
    out.start(group);
    out.decimal(rateName, a.aliquota, kRate);
    if (a.pDif && a.vDif) {
        out.start("gDif");
        out.decimal("pDif", *a.pDif, kRate);
        out.decimal("vDif", *a.vDif);
        out.end();
    }
    if (a.vDevTrib) {
        out.start("gDevTrib");
        out.decimal("vDevTrib", *a.vDevTrib);
        out.end();
    }
    if (a.pRedAliq && a.pAliqEfet) {
        out.start("gRed");
        out.decimal("pRedAliq", *a.pRedAliq, kRate);
        out.decimal("pAliqEfet", *a.pAliqEfet, kRate);
        out.end();
    }
    out.decimal(valueName, a.valor);
    out.end();
}

void write_ibs_cbs(XmlOut& out, const IbsCbs& tax)
{
    out.start("IBSCBS");
    out.raw("CST", tax.CST);
    out.raw("cClassTrib", tax.cClassTrib);
    if (tax.gIBSCBS) {
        const GrupoIbsCbs& g = *tax.gIBSCBS;
        out.start("gIBSCBS");
        out.decimal("vBC", g.vBC);
        write_aliquota(out, "gIBSUF", "pIBSUF", "vIBSUF", g.ibsUF);
        write_aliquota(out, "gIBSMun", "pIBSMun", "vIBSMun", g.ibsMun);
        out.decimal("vIBS", valor_ibs(g));
        write_aliquota(out, "gCBS", "pCBS", "vCBS", g.cbs);
        out.end();
    }
    out.end();
}

void write_total_uf(XmlOut& out, const char* group, const char* valueName, const TotalIbsCbsUf& t)
{
    if (group)
        out.start(group);
    out.decimal("vDif", t.vDif);
    out.decimal("vDevTrib", t.vDevTrib);
    out.decimal(valueName, t.valor);
    if (group)
        out.end();
}

}  // namespace

void write_imposto(XmlOut& out, const Imposto& imposto, int crt)
{
    out.start("imposto");
    out.optional_decimal("vTotTrib", imposto.vTotTrib);
    write_icms(out, imposto.icms, crt);
    write_pis_cofins(out, imposto.pis, "PIS");
    write_pis_cofins(out, imposto.cofins, "COFINS");
    if (imposto.is)
        write_imposto_seletivo(out, *imposto.is);
    if (imposto.ibscbs)
        write_ibs_cbs(out, *imposto.ibscbs);
    out.end();
}

void write_total(XmlOut& out, const Total& total)
{
    const IcmsTot& t = total.icmsTot;
    out.start("total");
    out.start("ICMSTot");
    out.decimal("vBC", t.vBC);
    out.decimal("vICMS", t.vICMS);
    out.decimal("vICMSDeson", t.vICMSDeson);
    out.decimal("vFCP", t.vFCP);
    out.decimal("vBCST", t.vBCST);
    out.decimal("vST", t.vST);
    out.decimal("vFCPST", t.vFCPST);
    out.decimal("vFCPSTRet", t.vFCPSTRet);
    out.decimal("vProd", t.vProd);
    out.decimal("vFrete", t.vFrete);
    out.decimal("vSeg", t.vSeg);
    out.decimal("vDesc", t.vDesc);
    out.decimal("vII", t.vII);
    out.decimal("vIPI", t.vIPI);
    out.decimal("vIPIDevol", t.vIPIDevol);
    out.decimal("vPIS", t.vPIS);
    out.decimal("vCOFINS", t.vCOFINS);
    out.decimal("vOutro", t.vOutro);
    out.decimal("vNF", t.vNF);
    out.optional_decimal("vTotTrib", t.vTotTrib);
    out.end();
    if (total.vIS) {
        out.start("ISTot");
        out.decimal("vIS", *total.vIS);
        out.end();
    }
    if (total.ibsCbsTot) {
        const IbsCbsTot& r = *total.ibsCbsTot;
        out.start("IBSCBSTot");
        out.decimal("vBCIBSCBS", r.vBCIBSCBS);
        out.start("gIBS");
        write_total_uf(out, "gIBSUF", "vIBSUF", r.ibsUF);
        write_total_uf(out, "gIBSMun", "vIBSMun", r.ibsMun);
        out.decimal("vIBS", r.vIBS);
        out.decimal("vCredPres", r.vCredPresIBS);
        out.decimal("vCredPresCondSus", r.vCredPresCondSusIBS);
        out.end();
        out.start("gCBS");
        write_total_uf(out, nullptr, "vCBS", r.cbs);
        out.decimal("vCredPres", r.vCredPresCBS);
        out.decimal("vCredPresCondSus", r.vCredPresCondSusCBS);
        out.end();
        out.end();
    }
    if (total.vNFTot)
        out.decimal_if_not_zero("vNFTot", *total.vNFTot);
    out.end();
}

}  // namespace kv::fiscal::xml
