#include "sim/sefaz/document_rules.h"

#include "sim/sefaz/consultation_addresses.h"
#include "sim/sefaz/xml.h"

#include <string_view>
#include <vector>

namespace kv::sim {

namespace {

std::vector<const xmlNode*> children_named(const xmlNode* parent, std::string_view localName)
{
    std::vector<const xmlNode*> found;
    for (const xmlNode* child = parent ? parent->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && reinterpret_cast<const char*>(child->name) == localName)
            found.push_back(child);
    return found;
}

// An amount of the layout ("123.45", 2 decimals) in whole cents; absent is 0.
long long cents(const std::string& amount)
{
    if (amount.empty())
        return 0;
    const auto point = amount.find('.');
    const std::string whole = amount.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : amount.substr(point + 1);
    fraction = (fraction + "00").substr(0, 2);
    return std::stoll(whole.empty() ? "0" : whole) * 100 + std::stoll(fraction);
}

long long total_cents(const xmlNode* group, const char* name)
{
    return cents(child_text(group, name));
}

// CSOSN belongs to the Simples Nacional (CRT 1, and 4 for the MEI), CST to
// the other regimes.
int regime_rejection(const xmlNode* infNFe)
{
    const std::string crt = child_text(child_element(infNFe, "emit"), "CRT");
    const bool simples = crt == "1" || crt == "4";
    for (const xmlNode* det : children_named(infNFe, "det")) {
        const xmlNode* group = first_element(find_element(child_element(det, "imposto"), "ICMS"));
        if (!child_text(group, "CSOSN").empty() && !simples)
            return 591;
        if (!child_text(group, "CST").empty() && simples)
            return 590;
    }
    return 0;
}

int municipality_rejection(const xmlNode* infNFe)
{
    const xmlNode* ide = child_element(infNFe, "ide");
    const std::string cUF = child_text(ide, "cUF");
    if (child_text(ide, "cMunFG").substr(0, 2) != cUF)
        return 271;
    if (child_text(find_element(child_element(infNFe, "emit"), "enderEmit"), "cMun").substr(0, 2) != cUF)
        return 273;
    return 0;
}

int totals_rejection(const xmlNode* infNFe)
{
    long long vProd = 0, deducted = 0;
    for (const xmlNode* det : children_named(infNFe, "det")) {
        const xmlNode* prod = child_element(det, "prod");
        if (child_text(prod, "indTot") == "1")
            vProd += total_cents(prod, "vProd");
        const xmlNode* icms = first_element(find_element(child_element(det, "imposto"), "ICMS"));
        if (child_text(icms, "indDeduzDeson") == "1")
            deducted += total_cents(icms, "vICMSDeson");
    }
    const xmlNode* total = child_element(child_element(infNFe, "total"), "ICMSTot");
    if (vProd != total_cents(total, "vProd"))
        return 564;
    long long vNF = total_cents(total, "vProd") - total_cents(total, "vDesc") - deducted;
    for (const char* added : {"vST", "vFCPST", "vFrete", "vSeg", "vOutro", "vII", "vIPI", "vIPIDevol"})
        vNF += total_cents(total, added);
    vNF += total_cents(find_element(child_element(infNFe, "total"), "ISSQNtot"), "vServ");
    if (vNF != total_cents(total, "vNF"))
        return 610;
    return 0;
}

int payment_rejection(const xmlNode* infNFe)
{
    const long long vNF = total_cents(child_element(child_element(infNFe, "total"), "ICMSTot"), "vNF");
    const xmlNode* pag = child_element(infNFe, "pag");
    long long paid = 0;
    for (const xmlNode* detPag : children_named(pag, "detPag"))
        paid += total_cents(detPag, "vPag");
    if (paid < vNF)
        return 865;
    const std::string vTroco = child_text(pag, "vTroco");
    if (paid > vNF && vTroco.empty())
        return 866;
    if (!vTroco.empty() && cents(vTroco) != paid - vNF)
        return 869;
    return 0;
}

int address_rejection(const xmlNode* nfe, const std::string& cUF, const std::string& tp_amb)
{
    const auto published = consultation_addresses(cUF, tp_amb);
    if (!published)
        return 0;
    const xmlNode* supplement = child_element(nfe, "infNFeSupl");
    const std::string qrCode = child_text(supplement, "qrCode");
    if (comparable_address(qrCode.substr(0, qrCode.find('?'))) != comparable_address(published->qrCode))
        return 395;
    if (comparable_address(child_text(supplement, "urlChave")) != comparable_address(published->urlChave))
        return 878;
    return 0;
}

}  // namespace

int content_rejection(const xmlNode* nfe, const std::string& tp_amb)
{
    const xmlNode* infNFe = child_element(nfe, "infNFe");
    const xmlNode* ide = child_element(infNFe, "ide");
    if (const int code = regime_rejection(infNFe))
        return code;
    if (const int code = municipality_rejection(infNFe))
        return code;
    if (const int code = totals_rejection(infNFe))
        return code;
    if (const int code = payment_rejection(infNFe))
        return code;
    if (!child_element(infNFe, "infRespTec"))
        return 972;
    if (child_text(ide, "mod") == "65")
        return address_rejection(nfe, child_text(ide, "cUF"), tp_amb);
    return 0;
}

}  // namespace kv::sim
