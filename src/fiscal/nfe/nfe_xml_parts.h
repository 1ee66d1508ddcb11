#pragma once
// Groups of the NF-e layout shared by the document writer's files.

#include "fiscal/nfe/nfe_document.h"
#include "fiscal/nfe/xml_out.h"

namespace kv::fiscal::xml {

inline constexpr int kMoney = 2;
inline constexpr int kRate = 4;
inline constexpr int kQuantity = 4;
inline constexpr int kUnitValue = 10;

// crt: the issuer's tax regime, which decides between CST and CSOSN.
void write_imposto(XmlOut& out, const Imposto& imposto, int crt);
void write_total(XmlOut& out, const Total& total);

}  // namespace kv::fiscal::xml
