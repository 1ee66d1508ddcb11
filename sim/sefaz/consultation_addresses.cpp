#include "sim/sefaz/consultation_addresses.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace kv::sim {

std::optional<ConsultationAddresses> consultation_addresses(const std::string& cUF, const std::string& tp_amb)
{
    // By state code: production, then homologation, as the states publish them.
    static const std::map<std::string, std::pair<ConsultationAddresses, ConsultationAddresses>> published = {
        {"31",
         {{"https://portalsped.fazenda.mg.gov.br/portalnfce/sistema/qrcode.xhtml", "https://portalsped.fazenda.mg.gov.br/portalnfce"},
          {"https://hportalsped.fazenda.mg.gov.br/portalnfce/sistema/qrcode.xhtml",
           "https://hportalsped.fazenda.mg.gov.br/portalnfce"}}},
        {"35",
         {{"https://www.nfce.fazenda.sp.gov.br/qrcode", "https://www.nfce.fazenda.sp.gov.br/consulta"},
          {"https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode", "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"}}},
        {"41",
         {{"http://www.fazenda.pr.gov.br/nfce/qrcode", "http://www.fazenda.pr.gov.br/nfce/consulta"},
          {"http://www.fazenda.pr.gov.br/nfce/qrcode", "http://www.fazenda.pr.gov.br/nfce/consulta"}}},
        {"43",
         {{"https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx", "http://www.sefaz.rs.gov.br/nfce/consulta"},
          {"https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx", "http://www.sefaz.rs.gov.br/nfce/consulta"}}},
    };
    const auto state = published.find(cUF);
    if (state == published.end())
        return std::nullopt;
    return tp_amb == "1" ? state->second.first : state->second.second;
}

std::string comparable_address(std::string address)
{
    std::transform(address.begin(), address.end(), address.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* scheme : {"https://", "http://"})
        if (address.rfind(scheme, 0) == 0)
            address.erase(0, std::char_traits<char>::length(scheme));
    while (!address.empty() && (address.back() == '/' || address.back() == '?'))
        address.pop_back();
    return address;
}

}  // namespace kv::sim
