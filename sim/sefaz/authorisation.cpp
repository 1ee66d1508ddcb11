#include "sim/sefaz/access_key.h"
#include "sim/sefaz/document_rules.h"
#include "sim/sefaz/qrcode_check.h"
#include "sim/sefaz/services.h"
#include "sim/sefaz/status_codes.h"
#include "sim/sefaz/xml.h"

#include <chrono>
#include <cstdio>

namespace kv::sim {

namespace {

struct Protocol {
    int cStat = 0;
    std::string xMotivo;
    std::string chNFe;
    std::string nProt;
    std::string digVal;
};

std::string protocol_xml(const ServiceContext& context, const Protocol& protocol)
{
    std::string xml = "<protNFe versao=\"4.00\"><infProt";
    if (!protocol.nProt.empty())
        xml += " Id=\"ID" + protocol.nProt + "\"";
    xml += ">" + element("tpAmb", context.tp_amb()) + "<verAplic>" + context.ver_aplic() + "</verAplic>"
        + element("chNFe", protocol.chNFe) + element("dhRecbto", context.received());
    if (!protocol.nProt.empty())
        xml += element("nProt", protocol.nProt);
    if (!protocol.digVal.empty())
        xml += element("digVal", protocol.digVal);
    xml += element("cStat", std::to_string(protocol.cStat)) + element("xMotivo", protocol.xMotivo)
        + "</infProt></protNFe>";
    return xml;
}

Protocol rejected(const std::string& chNFe, int cStat, std::string xMotivo = {})
{
    Protocol protocol;
    protocol.cStat = cStat;
    protocol.xMotivo = xMotivo.empty() ? motivo(cStat) : std::move(xMotivo);
    protocol.chNFe = chNFe;
    return protocol;
}

std::string two_digits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

std::string padded(const std::string& digits, size_t width)
{
    return digits.size() >= width ? digits : std::string(width - digits.size(), '0') + digits;
}

bool recipient_denied(const ServiceContext& context, xmlNode* infNFe)
{
    xmlNode* dest = child_element(infNFe, "dest");
    if (!dest)
        return false;
    for (const char* tag : {"CNPJ", "CPF"}) {
        const std::string document = child_text(dest, tag);
        if (!document.empty() && context.config.deniedRecipients.count(document))
            return true;
    }
    return false;
}

Protocol judge(ServiceContext& context, xmlNode* nfe, const std::string& nRec)
{
    xmlNode* infNFe = child_element(nfe, "infNFe");
    xmlNode* ide = child_element(infNFe, "ide");
    const std::string id = attribute(infNFe, "Id");
    const std::string chave = id.size() > 3 ? id.substr(3) : id;
    const std::string cUF = child_text(ide, "cUF");
    const int model = std::stoi(child_text(ide, "mod"));
    const int serie = std::stoi(child_text(ide, "serie"));
    const long nNF = std::stol(child_text(ide, "nNF"));
    const std::string tpEmis = child_text(ide, "tpEmis");
    const std::string dhEmiText = child_text(ide, "dhEmi");
    xmlNode* emit = child_element(infNFe, "emit");
    const std::string cnpj = child_text(emit, "CNPJ");
    const std::string issuer = cnpj.empty() ? padded(child_text(emit, "CPF"), 14) : cnpj;

    if (child_text(ide, "tpAmb") != context.tp_amb())
        return rejected(chave, 252);
    if (context.config.cUF != 0 && cUF != std::to_string(context.config.cUF))
        return rejected(chave, 226);

    SignatureCheck signature;
    if (const int code = signature_rejection(context, infNFe, issuer, signature))
        return rejected(chave, code);

    const auto dhEmi = parse_date_time_utc(dhEmiText);
    const std::string first43 = cUF + dhEmiText.substr(2, 2) + dhEmiText.substr(5, 2) + issuer + two_digits(model)
        + padded(std::to_string(serie), 3) + padded(std::to_string(nNF), 9) + tpEmis + child_text(ide, "cNF");
    if (chave != first43 + child_text(ide, "cDV"))
        return rejected(chave, 502);
    if (access_key_check_digit(first43) != std::stoi(child_text(ide, "cDV")))
        return rejected(chave, 253);
    if (dhEmi && *dhEmi > context.now + std::chrono::minutes(5))
        return rejected(chave, 703);

    if (context.state.voided_range_with(issuer, model, serie, nNF))
        return rejected(chave, 206);
    if (const auto known = context.state.by_key(chave)) {
        if (known->cStat == 110)
            return rejected(chave, 205);
        return rejected(chave, 204, "Rejeição: Duplicidade de NF-e [nRec:" + known->nRec + "]");
    }
    if (const auto sameNumber = context.state.by_number(issuer, model, serie, nNF))
        return rejected(chave, 539,
                        "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe: " + sameNumber->chave
                            + "][nRec:" + sameNumber->nRec + "]");

    if (model == 65) {
        const std::string qr_code = text(find_element(child_element(nfe, "infNFeSupl"), "qrCode"));
        if (qr_code.empty())
            return rejected(chave, 394);
        QrExpectation expected;
        expected.chave = chave;
        expected.tp_amb = context.tp_amb();
        expected.offline = tpEmis == "9";
        expected.emissionDay = dhEmiText.substr(8, 2);
        expected.vNF = child_text(find_element(infNFe, "ICMSTot"), "vNF");
        expected.digestValue = signature.digestValue;
        if (const int code = check_qr_code(qr_code, expected, context.config.csc))
            return rejected(chave, code);
    }
    if (const int code = content_rejection(nfe, context.tp_amb()))
        return rejected(chave, code);

    Protocol protocol;
    protocol.chNFe = chave;
    protocol.digVal = signature.digestValue;
    protocol.nProt = context.state.next_protocol(cUF);
    if (context.config.deniedIssuers.count(issuer) || recipient_denied(context, infNFe))
        protocol.cStat = 110;
    else if (tpEmis == "9" && dhEmi && context.now - *dhEmi > context.config.contingencyDeadline)
        protocol.cStat = 150;
    else
        protocol.cStat = 100;
    protocol.xMotivo = motivo(protocol.cStat);

    StoredDocument document;
    document.chave = chave;
    document.cnpj = issuer;
    document.model = model;
    document.serie = serie;
    document.nNF = nNF;
    document.cStat = protocol.cStat;
    document.nProt = protocol.nProt;
    document.nRec = nRec;
    document.dhRecbto = context.received();
    document.authorisedAt = context.now;
    document.nfeXml = standalone(nfe);
    document.protXml = protocol_xml(context, protocol);
    context.state.store(document);
    return protocol;
}

std::string header(const ServiceContext& context, int cStat, const std::string& cUF)
{
    return "<retEnviNFe xmlns=\"" + std::string(kNfeNamespace) + "\" versao=\"4.00\">" + element("tpAmb", context.tp_amb())
        + "<verAplic>" + context.ver_aplic() + "</verAplic>" + element("cStat", std::to_string(cStat))
        + element("xMotivo", motivo(cStat)) + element("cUF", cUF) + element("dhRecbto", context.received());
}

}  // namespace

ServiceAnswer authorise(ServiceContext& context, xmlDoc* envi_n_fe)
{
    xmlNode* root = xmlDocGetRootElement(envi_n_fe);
    const std::string requestedUF = child_text(child_element(child_element(child_element(root, "NFe"), "infNFe"), "ide"), "cUF");
    const std::string cUF = context.cUF(requestedUF.size() == 2 ? requestedUF : "35");
    auto lot_rejection = [&](int cStat) { return ServiceAnswer{header(context, cStat, cUF) + "</retEnviNFe>", cStat}; };

    if (context.schemas.validate(envi_n_fe, "enviNFe_v4.00.xsd"))
        return lot_rejection(225);
    if (context.forcedCStat)
        return lot_rejection(context.forcedCStat);

    std::vector<xmlNode*> documents;
    for (xmlNode* child = root->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && std::string_view(reinterpret_cast<const char*>(child->name)) == "NFe")
            documents.push_back(child);
    const bool synchronous = child_text(root, "indSinc") == "1";
    if (synchronous && documents.size() > 1)
        return lot_rejection(452);

    const std::string nRec = context.state.next_receipt(cUF);
    std::string protocols;
    for (xmlNode* nfe : documents) {
        const Protocol protocol = judge(context, nfe, nRec);
        protocols += protocol_xml(context, protocol);
        if (synchronous)
            return {header(context, 104, cUF) + protocols + "</retEnviNFe>", protocol.cStat};
    }
    context.state.store_receipt(nRec, protocols);
    return {header(context, 103, cUF) + "<infRec>" + element("nRec", nRec) + "<tMed>1</tMed></infRec></retEnviNFe>", 103};
}

ServiceAnswer receipt_result(ServiceContext& context, xmlDoc* consReciNFe)
{
    xmlNode* root = xmlDocGetRootElement(consReciNFe);
    const std::string nRec = child_text(root, "nRec");
    const std::string cUF = context.cUF(nRec.size() >= 2 ? nRec.substr(0, 2) : "35");
    auto answer = [&](int cStat, const std::string& protocols) {
        return ServiceAnswer{"<retConsReciNFe xmlns=\"" + std::string(kNfeNamespace) + "\" versao=\"4.00\">"
                                 + element("tpAmb", context.tp_amb()) + "<verAplic>" + context.ver_aplic() + "</verAplic>"
                                 + element("nRec", nRec) + element("cStat", std::to_string(cStat))
                                 + element("xMotivo", motivo(cStat)) + element("cUF", cUF)
                                 + element("dhRecbto", context.received()) + protocols + "</retConsReciNFe>",
                             cStat};
    };
    if (context.schemas.validate(consReciNFe, "consReciNFe_v4.00.xsd"))
        return answer(215, {});
    if (context.forcedCStat)
        return answer(context.forcedCStat, {});
    if (child_text(root, "tpAmb") != context.tp_amb())
        return answer(252, {});
    const auto protocols = context.state.receipt(nRec);
    return protocols ? answer(104, *protocols) : answer(106, {});
}

}  // namespace kv::sim
