#include "sim/sefaz/access_key.h"
#include "sim/sefaz/services.h"
#include "sim/sefaz/status_codes.h"
#include "sim/sefaz/xml.h"

namespace kv::sim {

namespace {

struct EventOutcome {
    int cStat = 0;
    std::string chNFe;
    std::string nProt;
};

constexpr const char* kCancellation = "110111";

// The batch passed the general event schema; a cancellation must also pass
// its own, checked one event at a time as the manual does.
bool cancellationSchemaValid(ServiceContext& context, xmlNode* evento)
{
    XmlDocPtr single = parseXml("<envEvento xmlns=\"" + std::string(kNfeNamespace)
                                + "\" versao=\"1.00\"><idLote>1</idLote>" + standalone(evento) + "</envEvento>");
    return single && !context.schemas.validate(single.get(), "envEventoCancNFe_v1.00.xsd");
}

EventOutcome judgeCancellation(ServiceContext& context, xmlNode* evento)
{
    xmlNode* infEvento = childElement(evento, "infEvento");
    const std::string chave = childText(infEvento, "chNFe");
    const std::string cnpj = childText(infEvento, "CNPJ");
    const std::string author = cnpj.empty() ? std::string(3, '0') + childText(infEvento, "CPF") : cnpj;
    EventOutcome outcome{0, chave, {}};
    auto reject = [&](int cStat) {
        outcome.cStat = cStat;
        return outcome;
    };

    if (childText(infEvento, "tpEvento") != kCancellation)
        return reject(491);
    if (!cancellationSchemaValid(context, evento))
        return reject(493);
    if (childText(infEvento, "tpAmb") != context.tpAmb())
        return reject(252);
    SignatureCheck signature;
    if (const int code = signatureRejection(context, infEvento, author, signature))
        return reject(code);
    if (!accessKeyDigitValid(chave))
        return reject(236);
    if (parseAccessKey(chave)->cnpj != author)
        return reject(574);
    const auto document = context.state.byKey(chave);
    if (!document)
        return reject(494);
    if (document->cStat == 110)
        return reject(205);
    const int sequence = std::stoi(childText(infEvento, "nSeqEvento"));
    for (const StoredEvent& event : document->events)
        if (event.tpEvento == kCancellation && (event.nSeqEvento == sequence || document->cancelled()))
            return reject(573);
    if (childText(childElement(infEvento, "detEvento"), "nProt") != document->nProt)
        return reject(222);

    const auto elapsed = context.now - document->authorisedAt;
    if (elapsed > context.config.lateCancellationDeadline)
        return reject(501);
    outcome.cStat = elapsed > context.config.cancellationDeadline ? 155 : 135;
    outcome.nProt = context.state.nextProtocol(chave.substr(0, 2));
    return outcome;
}

std::string answerEvent(ServiceContext& context, xmlNode* evento, const EventOutcome& outcome, const std::string& cOrgao)
{
    xmlNode* infEvento = childElement(evento, "infEvento");
    const bool registered = !outcome.nProt.empty();
    std::string xml = "<retEvento xmlns=\"" + std::string(kNfeNamespace) + "\" versao=\"1.00\"><infEvento";
    if (registered)
        xml += " Id=\"ID" + outcome.nProt + "\"";
    xml += ">" + element("tpAmb", context.tpAmb()) + "<verAplic>" + context.verAplic() + "</verAplic>"
        + element("cOrgao", cOrgao) + element("cStat", std::to_string(outcome.cStat))
        + element("xMotivo", motivo(outcome.cStat));
    if (accessKeyDigitValid(outcome.chNFe))
        xml += element("chNFe", outcome.chNFe);
    if (registered)
        xml += element("tpEvento", kCancellation) + element("xEvento", "Cancelamento")
            + element("nSeqEvento", childText(infEvento, "nSeqEvento"));
    xml += element("dhRegEvento", context.received());
    if (registered)
        xml += element("nProt", outcome.nProt);
    xml += "</infEvento></retEvento>";
    if (!registered)
        return xml;

    XmlDocPtr answer = parseXml(xml);
    signEnveloped(childElement(xmlDocGetRootElement(answer.get()), "infEvento"), context.serverKey, context.serverCert);
    const std::string signedXml = serialize(answer.get());

    StoredEvent event;
    event.tpEvento = kCancellation;
    event.nSeqEvento = std::stoi(childText(infEvento, "nSeqEvento"));
    event.cStat = outcome.cStat;
    event.nProt = outcome.nProt;
    event.dhRegEvento = context.received();
    event.eventoXml = standalone(evento);
    event.retEventoXml = signedXml;
    context.state.addEvent(outcome.chNFe, event);
    return signedXml;
}

}  // namespace

ServiceAnswer registerEvents(ServiceContext& context, xmlDoc* envEvento)
{
    xmlNode* root = xmlDocGetRootElement(envEvento);
    xmlNode* firstEvento = childElement(root, "evento");
    const std::string requestedOrgao = childText(childElement(firstEvento, "infEvento"), "cOrgao");
    const std::string cOrgao = context.cUF(requestedOrgao.size() == 2 ? requestedOrgao : "91");
    auto answer = [&](int cStat, const std::string& events) {
        return ServiceAnswer{"<retEnvEvento xmlns=\"" + std::string(kNfeNamespace) + "\" versao=\"1.00\">"
                                 + element("idLote", childText(root, "idLote")) + element("tpAmb", context.tpAmb())
                                 + "<verAplic>" + context.verAplic() + "</verAplic>" + element("cOrgao", cOrgao)
                                 + element("cStat", std::to_string(cStat)) + element("xMotivo", motivo(cStat)) + events
                                 + "</retEnvEvento>",
                             cStat};
    };
    if (context.schemas.validate(envEvento, "envEvento_v1.00.xsd"))
        return answer(215, {});
    if (context.forcedCStat)
        return answer(context.forcedCStat, {});

    std::string events;
    int firstStatus = 0;
    for (xmlNode* evento = root->children; evento; evento = evento->next) {
        if (evento->type != XML_ELEMENT_NODE || std::string_view(reinterpret_cast<const char*>(evento->name)) != "evento")
            continue;
        const EventOutcome outcome = judgeCancellation(context, evento);
        events += answerEvent(context, evento, outcome, cOrgao);
        if (!firstStatus)
            firstStatus = outcome.cStat;
    }
    ServiceAnswer processed = answer(128, events);
    processed.cStat = firstStatus;
    return processed;
}

}  // namespace kv::sim
