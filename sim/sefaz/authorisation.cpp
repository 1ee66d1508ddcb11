#include "sim/sefaz/access_key.h"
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

std::string protocolXml(const ServiceContext& context, const Protocol& protocol)
{
    std::string xml = "<protNFe versao=\"4.00\"><infProt";
    if (!protocol.nProt.empty())
        xml += " Id=\"ID" + protocol.nProt + "\"";
    xml += ">" + element("tpAmb", context.tpAmb()) + "<verAplic>" + context.verAplic() + "</verAplic>"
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

std::string twoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

std::string padded(const std::string& digits, size_t width)
{
    return digits.size() >= width ? digits : std::string(width - digits.size(), '0') + digits;
}

bool recipientDenied(const ServiceContext& context, xmlNode* infNFe)
{
    xmlNode* dest = childElement(infNFe, "dest");
    if (!dest)
        return false;
    for (const char* tag : {"CNPJ", "CPF"}) {
        const std::string document = childText(dest, tag);
        if (!document.empty() && context.config.deniedRecipients.count(document))
            return true;
    }
    return false;
}

Protocol judge(ServiceContext& context, xmlNode* nfe, const std::string& nRec)
{
    xmlNode* infNFe = childElement(nfe, "infNFe");
    xmlNode* ide = childElement(infNFe, "ide");
    const std::string id = attribute(infNFe, "Id");
    const std::string chave = id.size() > 3 ? id.substr(3) : id;
    const std::string cUF = childText(ide, "cUF");
    const int model = std::stoi(childText(ide, "mod"));
    const int serie = std::stoi(childText(ide, "serie"));
    const long nNF = std::stol(childText(ide, "nNF"));
    const std::string tpEmis = childText(ide, "tpEmis");
    const std::string dhEmiText = childText(ide, "dhEmi");
    xmlNode* emit = childElement(infNFe, "emit");
    const std::string cnpj = childText(emit, "CNPJ");
    const std::string issuer = cnpj.empty() ? padded(childText(emit, "CPF"), 14) : cnpj;

    if (childText(ide, "tpAmb") != context.tpAmb())
        return rejected(chave, 252);
    if (context.config.cUF != 0 && cUF != std::to_string(context.config.cUF))
        return rejected(chave, 226);

    SignatureCheck signature;
    if (const int code = signatureRejection(context, infNFe, issuer, signature))
        return rejected(chave, code);

    const auto dhEmi = parseDateTimeUtc(dhEmiText);
    const std::string first43 = cUF + dhEmiText.substr(2, 2) + dhEmiText.substr(5, 2) + issuer + twoDigits(model)
        + padded(std::to_string(serie), 3) + padded(std::to_string(nNF), 9) + tpEmis + childText(ide, "cNF");
    if (chave != first43 + childText(ide, "cDV"))
        return rejected(chave, 502);
    if (accessKeyCheckDigit(first43) != std::stoi(childText(ide, "cDV")))
        return rejected(chave, 253);
    if (dhEmi && *dhEmi > context.now + std::chrono::minutes(5))
        return rejected(chave, 703);

    if (context.state.voidedRangeWith(issuer, model, serie, nNF))
        return rejected(chave, 206);
    if (const auto known = context.state.byKey(chave)) {
        if (known->cStat == 110)
            return rejected(chave, 205);
        return rejected(chave, 204, "Rejeição: Duplicidade de NF-e [nRec:" + known->nRec + "]");
    }
    if (const auto sameNumber = context.state.byNumber(issuer, model, serie, nNF))
        return rejected(chave, 539,
                        "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe: " + sameNumber->chave
                            + "][nRec:" + sameNumber->nRec + "]");

    if (model == 65) {
        const std::string qrCode = text(findElement(childElement(nfe, "infNFeSupl"), "qrCode"));
        if (qrCode.empty())
            return rejected(chave, 394);
        QrExpectation expected;
        expected.chave = chave;
        expected.tpAmb = context.tpAmb();
        expected.offline = tpEmis == "9";
        expected.emissionDay = dhEmiText.substr(8, 2);
        expected.vNF = childText(findElement(infNFe, "ICMSTot"), "vNF");
        expected.digestValue = signature.digestValue;
        if (const int code = checkQrCode(qrCode, expected, context.config.csc))
            return rejected(chave, code);
    }

    Protocol protocol;
    protocol.chNFe = chave;
    protocol.digVal = signature.digestValue;
    protocol.nProt = context.state.nextProtocol(cUF);
    if (context.config.deniedIssuers.count(issuer) || recipientDenied(context, infNFe))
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
    document.protXml = protocolXml(context, protocol);
    context.state.store(document);
    return protocol;
}

std::string header(const ServiceContext& context, int cStat, const std::string& cUF)
{
    return "<retEnviNFe xmlns=\"" + std::string(kNfeNamespace) + "\" versao=\"4.00\">" + element("tpAmb", context.tpAmb())
        + "<verAplic>" + context.verAplic() + "</verAplic>" + element("cStat", std::to_string(cStat))
        + element("xMotivo", motivo(cStat)) + element("cUF", cUF) + element("dhRecbto", context.received());
}

}  // namespace

ServiceAnswer authorise(ServiceContext& context, xmlDoc* enviNFe)
{
    xmlNode* root = xmlDocGetRootElement(enviNFe);
    const std::string requestedUF = childText(childElement(childElement(childElement(root, "NFe"), "infNFe"), "ide"), "cUF");
    const std::string cUF = context.cUF(requestedUF.size() == 2 ? requestedUF : "35");
    auto lotRejection = [&](int cStat) { return ServiceAnswer{header(context, cStat, cUF) + "</retEnviNFe>", cStat}; };

    if (context.schemas.validate(enviNFe, "enviNFe_v4.00.xsd"))
        return lotRejection(225);
    if (context.forcedCStat)
        return lotRejection(context.forcedCStat);

    std::vector<xmlNode*> documents;
    for (xmlNode* child = root->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && std::string_view(reinterpret_cast<const char*>(child->name)) == "NFe")
            documents.push_back(child);
    const bool synchronous = childText(root, "indSinc") == "1";
    if (synchronous && documents.size() > 1)
        return lotRejection(452);

    const std::string nRec = context.state.nextReceipt(cUF);
    std::string protocols;
    for (xmlNode* nfe : documents) {
        const Protocol protocol = judge(context, nfe, nRec);
        protocols += protocolXml(context, protocol);
        if (synchronous)
            return {header(context, 104, cUF) + protocols + "</retEnviNFe>", protocol.cStat};
    }
    context.state.storeReceipt(nRec, protocols);
    return {header(context, 103, cUF) + "<infRec>" + element("nRec", nRec) + "<tMed>1</tMed></infRec></retEnviNFe>", 103};
}

ServiceAnswer receiptResult(ServiceContext& context, xmlDoc* consReciNFe)
{
    xmlNode* root = xmlDocGetRootElement(consReciNFe);
    const std::string nRec = childText(root, "nRec");
    const std::string cUF = context.cUF(nRec.size() >= 2 ? nRec.substr(0, 2) : "35");
    auto answer = [&](int cStat, const std::string& protocols) {
        return ServiceAnswer{"<retConsReciNFe xmlns=\"" + std::string(kNfeNamespace) + "\" versao=\"4.00\">"
                                 + element("tpAmb", context.tpAmb()) + "<verAplic>" + context.verAplic() + "</verAplic>"
                                 + element("nRec", nRec) + element("cStat", std::to_string(cStat))
                                 + element("xMotivo", motivo(cStat)) + element("cUF", cUF)
                                 + element("dhRecbto", context.received()) + protocols + "</retConsReciNFe>",
                             cStat};
    };
    if (context.schemas.validate(consReciNFe, "consReciNFe_v4.00.xsd"))
        return answer(215, {});
    if (context.forcedCStat)
        return answer(context.forcedCStat, {});
    if (childText(root, "tpAmb") != context.tpAmb())
        return answer(252, {});
    const auto protocols = context.state.receipt(nRec);
    return protocols ? answer(104, *protocols) : answer(106, {});
}

}  // namespace kv::sim
