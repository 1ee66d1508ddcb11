#include "sim/sefaz/services.h"
#include "sim/sefaz/status_codes.h"
#include "sim/sefaz/xml.h"

namespace kv::sim {

namespace {

int judgeRange(ServiceContext& context, xmlNode* infInut, const VoidedRange& range)
{
    if (childText(infInut, "tpAmb") != context.tpAmb())
        return 252;
    if (context.config.cUF != 0 && childText(infInut, "cUF") != std::to_string(context.config.cUF))
        return 226;
    SignatureCheck signature;
    if (const int code = signatureRejection(context, infInut, range.cnpj, signature))
        return code;
    for (const VoidedRange& voided : context.state.voidedRanges()) {
        if (voided.cnpj != range.cnpj || voided.model != range.model || voided.serie != range.serie)
            continue;
        if (voided.first == range.first && voided.last == range.last && voided.year == range.year)
            return 563;
        if (voided.first <= range.last && range.first <= voided.last)
            return 256;
    }
    for (long number = range.first; number <= range.last; ++number)
        if (context.state.byNumber(range.cnpj, range.model, range.serie, number))
            return 241;
    return 102;
}

}  // namespace

ServiceAnswer voidNumbers(ServiceContext& context, xmlDoc* inutNFe)
{
    xmlNode* infInut = childElement(xmlDocGetRootElement(inutNFe), "infInut");
    const std::string requestedUF = childText(infInut, "cUF");
    const std::string cUF = context.cUF(requestedUF.size() == 2 ? requestedUF : "35");
    VoidedRange range;
    std::string details;
    int cStat = 0;
    if (context.schemas.validate(inutNFe, "inutNFe_v4.00.xsd")) {
        cStat = 215;
    } else {
        range.cnpj = childText(infInut, "CNPJ");
        range.model = std::stoi(childText(infInut, "mod"));
        range.serie = std::stoi(childText(infInut, "serie"));
        range.year = std::stoi(childText(infInut, "ano"));
        range.first = std::stol(childText(infInut, "nNFIni"));
        range.last = std::stol(childText(infInut, "nNFFin"));
        cStat = context.forcedCStat ? context.forcedCStat : judgeRange(context, infInut, range);
        details = element("ano", childText(infInut, "ano")) + element("CNPJ", range.cnpj)
            + element("mod", childText(infInut, "mod")) + element("serie", childText(infInut, "serie"))
            + element("nNFIni", childText(infInut, "nNFIni")) + element("nNFFin", childText(infInut, "nNFFin"));
    }

    if (cStat == 102)
        range.nProt = context.state.nextProtocol(cUF);
    std::string xml = "<retInutNFe xmlns=\"" + std::string(kNfeNamespace) + "\" versao=\"4.00\"><infInut";
    if (!range.nProt.empty())
        xml += " Id=\"ID" + range.nProt + "\"";
    xml += ">" + element("tpAmb", context.tpAmb()) + "<verAplic>" + context.verAplic() + "</verAplic>"
        + element("cStat", std::to_string(cStat)) + element("xMotivo", motivo(cStat)) + element("cUF", cUF) + details
        + element("dhRecbto", context.received());
    if (range.nProt.empty())
        return {xml + "</infInut></retInutNFe>", cStat};

    xml += element("nProt", range.nProt) + "</infInut></retInutNFe>";
    XmlDocPtr answer = parseXml(xml);
    signEnveloped(childElement(xmlDocGetRootElement(answer.get()), "infInut"), context.serverKey, context.serverCert);
    range.dhRecbto = context.received();
    range.retXml = serialize(answer.get());
    context.state.addVoidedRange(range);
    return {range.retXml, cStat};
}

}  // namespace kv::sim
