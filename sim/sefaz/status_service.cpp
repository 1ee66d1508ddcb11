#include "sim/sefaz/services.h"
#include "sim/sefaz/status_codes.h"
#include "sim/sefaz/xml.h"

namespace kv::sim {

ServiceAnswer service_status(ServiceContext& context, xmlDoc* consStatServ)
{
    xmlNode* root = xmlDocGetRootElement(consStatServ);
    const std::string requestedUF = child_text(root, "cUF");
    const std::string cUF = context.cUF(requestedUF.size() == 2 ? requestedUF : "35");
    int cStat = 107;
    if (context.schemas.validate(consStatServ, "consStatServ_v4.00.xsd"))
        cStat = 215;
    else if (context.forcedCStat)
        cStat = context.forcedCStat;
    else if (child_text(root, "tpAmb") != context.tp_amb())
        cStat = 252;
    else if (context.config.cUF != 0 && requestedUF != cUF)
        cStat = 226;

    std::string xml = "<retConsStatServ xmlns=\"" + std::string(kNfeNamespace) + "\" versao=\"4.00\">"
        + element("tpAmb", context.tp_amb()) + "<verAplic>" + context.ver_aplic() + "</verAplic>"
        + element("cStat", std::to_string(cStat)) + element("xMotivo", motivo(cStat)) + element("cUF", cUF)
        + element("dhRecbto", context.received());
    if (cStat == 107)
        xml += "<tMed>1</tMed>";
    return {xml + "</retConsStatServ>", cStat};
}

}  // namespace kv::sim
