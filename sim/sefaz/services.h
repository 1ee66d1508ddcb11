#pragma once

#include "sim/sefaz/service_context.h"

#include <libxml/tree.h>

#include <string>

namespace kv::sim {

// The ret* message answered, and its main status (for the request log).
struct ServiceAnswer {
    std::string xml;
    int cStat = 0;
};

// Each takes the message found in nfeDadosMsg as a document of its own.
ServiceAnswer authorise(ServiceContext& context, xmlDoc* enviNFe);
ServiceAnswer receiptResult(ServiceContext& context, xmlDoc* consReciNFe);
ServiceAnswer serviceStatus(ServiceContext& context, xmlDoc* consStatServ);
ServiceAnswer consultDocument(ServiceContext& context, xmlDoc* consSitNFe);
ServiceAnswer registerEvents(ServiceContext& context, xmlDoc* envEvento);
ServiceAnswer voidNumbers(ServiceContext& context, xmlDoc* inutNFe);
ServiceAnswer consultTaxpayer(ServiceContext& context, xmlDoc* consCad);

}  // namespace kv::sim
