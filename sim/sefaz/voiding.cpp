#include "sim/sefaz/services.h"
#include "sim/sefaz/status_codes.h"
#include "sim/sefaz/xml.h"

namespace kv::sim {

namespace {

int judge_range(ServiceContext& context, xmlNode* infInut, const VoidedRange& range)
{
    if (child_text(infInut, "tpAmb") != context.tp_amb())
        return 252;
    if (context.config.cUF != 0 && child_text(infInut, "cUF") != std::to_string(context.config.cUF))
        return 226;
    SignatureCheck signature;
    if (const int code = signature_rejection(context, infInut, range.cnpj, signature))
        return code;
    for (const VoidedRange& voided : context.state.voided_ranges()) {
        if (voided.cnpj != range.cnpj || voided.model != range.model || voided.serie != range.serie)
            continue;
        if (voided.first == range.first && voided.last == range.last && voided.year == range.year)
            return 563;
        if (voided.first <= range.last && range.first <= voided.last)
            return 256;
    }
    if (context.state.any_number_in(range.cnpj, range.model, range.serie, range.first, range.last))
        return 241;
    return 102;
}

}  // namespace

ServiceAnswer void_numbers(ServiceContext& context, xmlDoc* inutNFe)
{
    xmlNode* infInut = child_element(xmlDocGetRootElement(inutNFe), "infInut");
    const std::string requestedUF = child_text(infInut, "cUF");
    const std::string cUF = context.cUF(requestedUF.size() == 2 ? requestedUF : "35");
    VoidedRange range;
    std::string details;
    int cStat = 0;
    if (context.schemas.validate(inutNFe, "inutNFe_v4.00.xsd")) {
        cStat = 215;
    } else {
        range.cnpj = child_text(infInut, "CNPJ");
        range.model = std::stoi(child_text(infInut, "mod"));
        range.serie = std::stoi(child_text(infInut, "serie"));
        range.year = std::stoi(child_text(infInut, "ano"));
        range.first = std::stol(child_text(infInut, "nNFIni"));
        range.last = std::stol(child_text(infInut, "nNFFin"));
        cStat = context.forcedCStat ? context.forcedCStat : judge_range(context, infInut, range);
        details = element("ano", child_text(infInut, "ano")) + element("CNPJ", range.cnpj)
            + element("mod", child_text(infInut, "mod")) + element("serie", child_text(infInut, "serie"))
            + element("nNFIni", child_text(infInut, "nNFIni")) + element("nNFFin", child_text(infInut, "nNFFin"));
    }

    if (cStat == 102)
        range.nProt = context.state.next_protocol(cUF);
    std::string xml = "<retInutNFe xmlns=\"" + std::string(kNfeNamespace) + "\" versao=\"4.00\"><infInut";
    if (!range.nProt.empty())
        xml += " Id=\"ID" + range.nProt + "\"";
    xml += ">" + element("tpAmb", context.tp_amb()) + "<verAplic>" + context.ver_aplic() + "</verAplic>"
        + element("cStat", std::to_string(cStat)) + element("xMotivo", motivo(cStat)) + element("cUF", cUF) + details
        + element("dhRecbto", context.received());
    if (range.nProt.empty())
        return {xml + "</infInut></retInutNFe>", cStat};

    xml += element("nProt", range.nProt) + "</infInut></retInutNFe>";
    XmlDocPtr answer = parse_xml(xml);
    sign_enveloped(child_element(xmlDocGetRootElement(answer.get()), "infInut"), context.serverKey, context.serverCert);
    range.dhRecbto = context.received();
    range.retXml = serialize(answer.get());
    context.state.add_voided_range(range);
    return {range.retXml, cStat};
}

}  // namespace kv::sim
