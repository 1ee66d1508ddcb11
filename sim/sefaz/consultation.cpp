#include "sim/sefaz/access_key.h"
#include "sim/sefaz/services.h"
#include "sim/sefaz/status_codes.h"
#include "sim/sefaz/xml.h"

namespace kv::sim {

namespace {

// The stored evento with its answer, as the consultation returns it.
std::string event_process(const StoredEvent& event)
{
    return "<procEventoNFe versao=\"1.00\">" + event.eventoXml + event.retEventoXml + "</procEventoNFe>";
}

}  // namespace

ServiceAnswer consult_document(ServiceContext& context, xmlDoc* consSitNFe)
{
    xmlNode* root = xmlDocGetRootElement(consSitNFe);
    const std::string chave = child_text(root, "chNFe");
    const std::string cUF = context.cUF(chave.size() == 44 ? chave.substr(0, 2) : "35");
    auto answer = [&](int cStat, const std::string& documents) {
        return ServiceAnswer{"<retConsSitNFe xmlns=\"" + std::string(kNfeNamespace) + "\" versao=\"4.00\">"
                                 + element("tpAmb", context.tp_amb()) + "<verAplic>" + context.ver_aplic() + "</verAplic>"
                                 + element("cStat", std::to_string(cStat)) + element("xMotivo", motivo(cStat))
                                 + element("cUF", cUF) + element("dhRecbto", context.received()) + element("chNFe", chave)
                                 + documents + "</retConsSitNFe>",
                             cStat};
    };
    if (context.schemas.validate(consSitNFe, "consSitNFe_v4.00.xsd"))
        return answer(215, {});
    if (context.forcedCStat)
        return answer(context.forcedCStat, {});
    if (child_text(root, "tpAmb") != context.tp_amb())
        return answer(252, {});
    if (!access_key_digit_valid(chave))
        return answer(236, {});
    const auto document = context.state.by_key(chave);
    if (!document)
        return answer(217, {});

    std::string events;
    for (const StoredEvent& event : document->events)
        events += event_process(event);
    return answer(document->cancelled() ? 101 : document->cStat, document->protXml + events);
}

}  // namespace kv::sim
