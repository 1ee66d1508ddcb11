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
bool cancellation_schema_valid(ServiceContext& context, xmlNode* evento)
{
    XmlDocPtr single = parse_xml("<envEvento xmlns=\"" + std::string(kNfeNamespace)
                                + "\" versao=\"1.00\"><idLote>1</idLote>" + standalone(evento) + "</envEvento>");
    return single && !context.schemas.validate(single.get(), "envEventoCancNFe_v1.00.xsd");
}

EventOutcome judge_cancellation(ServiceContext& context, xmlNode* evento)
{
    xmlNode* infEvento = child_element(evento, "infEvento");
    const std::string chave = child_text(infEvento, "chNFe");
    const std::string cnpj = child_text(infEvento, "CNPJ");
    const std::string author = cnpj.empty() ? std::string(3, '0') + child_text(infEvento, "CPF") : cnpj;
    EventOutcome outcome{0, chave, {}};
    auto reject = [&](int cStat) {
        outcome.cStat = cStat;
        return outcome;
    };

    if (child_text(infEvento, "tpEvento") != kCancellation)
        return reject(491);
    if (!cancellation_schema_valid(context, evento))
        return reject(493);
    if (child_text(infEvento, "tpAmb") != context.tp_amb())
        return reject(252);
    SignatureCheck signature;
    if (const int code = signature_rejection(context, infEvento, author, signature))
        return reject(code);
    if (!access_key_digit_valid(chave))
        return reject(236);
    if (parse_access_key(chave)->cnpj != author)
        return reject(574);
    const auto document = context.state.by_key(chave);
    if (!document)
        return reject(494);
    if (document->cStat == 110)
        return reject(205);
    const int sequence = std::stoi(child_text(infEvento, "nSeqEvento"));
    for (const StoredEvent& event : document->events)
        if (event.tpEvento == kCancellation && (event.nSeqEvento == sequence || document->cancelled()))
            return reject(573);
    if (child_text(child_element(infEvento, "detEvento"), "nProt") != document->nProt)
        return reject(222);

    const auto elapsed = context.now - document->authorisedAt;
    if (elapsed > context.config.lateCancellationDeadline)
        return reject(501);
    outcome.cStat = elapsed > context.config.cancellationDeadline ? 155 : 135;
    outcome.nProt = context.state.next_protocol(chave.substr(0, 2));
    return outcome;
}

std::string answer_event(ServiceContext& context, xmlNode* evento, const EventOutcome& outcome, const std::string& cOrgao)
{
    xmlNode* infEvento = child_element(evento, "infEvento");
    const bool registered = !outcome.nProt.empty();
    std::string xml = "<retEvento xmlns=\"" + std::string(kNfeNamespace) + "\" versao=\"1.00\"><infEvento";
    if (registered)
        xml += " Id=\"ID" + outcome.nProt + "\"";
    xml += ">" + element("tpAmb", context.tp_amb()) + "<verAplic>" + context.ver_aplic() + "</verAplic>"
        + element("cOrgao", cOrgao) + element("cStat", std::to_string(outcome.cStat))
        + element("xMotivo", motivo(outcome.cStat));
    if (access_key_digit_valid(outcome.chNFe))
        xml += element("chNFe", outcome.chNFe);
    if (registered)
        xml += element("tpEvento", kCancellation) + element("xEvento", "Cancelamento")
            + element("nSeqEvento", child_text(infEvento, "nSeqEvento"));
    xml += element("dhRegEvento", context.received());
    if (registered)
        xml += element("nProt", outcome.nProt);
    xml += "</infEvento></retEvento>";
    if (!registered)
        return xml;

    XmlDocPtr answer = parse_xml(xml);
    sign_enveloped(child_element(xmlDocGetRootElement(answer.get()), "infEvento"), context.serverKey, context.serverCert);
    const std::string signedXml = serialize(answer.get());

    StoredEvent event;
    event.tpEvento = kCancellation;
    event.nSeqEvento = std::stoi(child_text(infEvento, "nSeqEvento"));
    event.cStat = outcome.cStat;
    event.nProt = outcome.nProt;
    event.dhRegEvento = context.received();
    event.eventoXml = standalone(evento);
    event.retEventoXml = signedXml;
    context.state.add_event(outcome.chNFe, event);
    return signedXml;
}

}  // namespace

ServiceAnswer register_events(ServiceContext& context, xmlDoc* envEvento)
{
    xmlNode* root = xmlDocGetRootElement(envEvento);
    xmlNode* firstEvento = child_element(root, "evento");
    const std::string requestedOrgao = child_text(child_element(firstEvento, "infEvento"), "cOrgao");
    const std::string cOrgao = context.cUF(requestedOrgao.size() == 2 ? requestedOrgao : "91");
    auto answer = [&](int cStat, const std::string& events) {
        return ServiceAnswer{"<retEnvEvento xmlns=\"" + std::string(kNfeNamespace) + "\" versao=\"1.00\">"
                                 + element("idLote", child_text(root, "idLote")) + element("tpAmb", context.tp_amb())
                                 + "<verAplic>" + context.ver_aplic() + "</verAplic>" + element("cOrgao", cOrgao)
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
        const EventOutcome outcome = judge_cancellation(context, evento);
        events += answer_event(context, evento, outcome, cOrgao);
        if (!firstStatus)
            firstStatus = outcome.cStat;
    }
    ServiceAnswer processed = answer(128, events);
    processed.cStat = firstStatus;
    return processed;
}

}  // namespace kv::sim
