#include "sim/sefaz/services.h"
#include "sim/sefaz/status_codes.h"
#include "sim/sefaz/xml.h"

#include <vector>

namespace kv::sim {

namespace {

std::string registry_entry(const TaxpayerRecord& record)
{
    std::string xml = "<infCad>" + element("IE", record.ie)
        + (record.cnpj.empty() ? element("CPF", record.cpf) : element("CNPJ", record.cnpj)) + element("UF", record.uf)
        + element("cSit", std::to_string(record.cSit)) + element("indCredNFe", std::to_string(record.indCredNFe))
        + element("indCredCTe", std::to_string(record.indCredCTe)) + element("xNome", record.xNome);
    if (!record.xFant.empty())
        xml += element("xFant", record.xFant);
    if (!record.xRegApur.empty())
        xml += element("xRegApur", record.xRegApur);
    if (!record.xLgr.empty()) {
        xml += "<ender>" + element("xLgr", record.xLgr);
        if (!record.nro.empty())
            xml += element("nro", record.nro);
        if (!record.xBairro.empty())
            xml += element("xBairro", record.xBairro);
        if (!record.cMun.empty())
            xml += element("cMun", record.cMun);
        if (!record.xMun.empty())
            xml += element("xMun", record.xMun);
        if (!record.CEP.empty())
            xml += element("CEP", record.CEP);
        xml += "</ender>";
    }
    return xml + "</infCad>";
}

// The IBGE code of a state's initials, for the answer's cUF.
std::string code_of_uf(const std::string& uf)
{
    static const char* table[][2] = {
        {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
        {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
        {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
        {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"},
    };
    for (const auto& entry : table)
        if (uf == entry[0])
            return entry[1];
    return "35";
}

}  // namespace

ServiceAnswer consult_taxpayer(ServiceContext& context, xmlDoc* consCad)
{
    xmlNode* infCons = child_element(xmlDocGetRootElement(consCad), "infCons");
    const std::string uf = child_text(infCons, "UF");
    std::string queriedTag = "CNPJ";
    for (const char* tag : {"CNPJ", "IE", "CPF"})
        if (child_element(infCons, tag))
            queriedTag = tag;
    const std::string queried = child_text(infCons, queriedTag.c_str());

    std::vector<const TaxpayerRecord*> found;
    int cStat = 0;
    if (context.schemas.validate(consCad, "consCad_v2.00.xsd")) {
        cStat = 215;
    } else if (context.forcedCStat) {
        cStat = context.forcedCStat;
    } else {
        for (const TaxpayerRecord& record : context.config.registry) {
            const std::string& value = queriedTag == "CNPJ" ? record.cnpj : queriedTag == "IE" ? record.ie : record.cpf;
            if (record.uf == uf && value == queried)
                found.push_back(&record);
        }
        cStat = found.empty() ? 259 : found.size() == 1 ? 111 : 112;
    }

    std::string xml = "<retConsCad xmlns=\"" + std::string(kNfeNamespace) + "\" versao=\"2.00\"><infCons>"
        + "<verAplic>" + context.ver_aplic() + "</verAplic>" + element("cStat", std::to_string(cStat))
        + element("xMotivo", motivo(cStat)) + element("UF", uf) + element(queriedTag.c_str(), queried)
        + element("dhCons", context.received()) + element("cUF", code_of_uf(uf));
    for (const TaxpayerRecord* record : found)
        xml += registry_entry(*record);
    return {xml + "</infCons></retConsCad>", cStat};
}

}  // namespace kv::sim
