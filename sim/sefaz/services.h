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
ServiceAnswer authorise(ServiceContext& context, xmlDoc* envi_n_fe);
ServiceAnswer receipt_result(ServiceContext& context, xmlDoc* consReciNFe);
ServiceAnswer service_status(ServiceContext& context, xmlDoc* consStatServ);
ServiceAnswer consult_document(ServiceContext& context, xmlDoc* consSitNFe);
ServiceAnswer register_events(ServiceContext& context, xmlDoc* envEvento);
ServiceAnswer void_numbers(ServiceContext& context, xmlDoc* inutNFe);
ServiceAnswer consult_taxpayer(ServiceContext& context, xmlDoc* consCad);

}  // namespace kv::sim
