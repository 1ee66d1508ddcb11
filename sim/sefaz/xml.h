#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

namespace kv::sim {

inline constexpr const char* kNfeNamespace = "http://www.portalfiscal.inf.br/nfe";
inline constexpr const char* kDsigNamespace = "http://www.w3.org/2000/09/xmldsig#";

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

// Parses without touching the network and without entity expansion; null on
// malformed input.
XmlDocPtr parse_xml(std::string_view text);

// A new document whose root is a deep copy of node; only the namespaces the
// copy uses are declared on it, so nothing of the surrounding envelope leaks in.
XmlDocPtr extract_document(const xmlNode* node);

// The first element child with that local name (namespace ignored), or null.
xmlNode* child_element(const xmlNode* parent, std::string_view localName);
xmlNode* first_element(const xmlNode* parent);

// Searches the whole subtree, depth first.
xmlNode* find_element(const xmlNode* root, std::string_view localName);

std::string text(const xmlNode* node);
// Text of the child with that local name; empty when absent.
std::string child_text(const xmlNode* parent, std::string_view localName);
std::string attribute(const xmlNode* node, const char* name);
bool has_namespace(const xmlNode* node, const char* uri);

std::string serialize(const xmlNode* node);
std::string serialize(const xmlDoc* doc);

std::string xml_escape(std::string_view text);

}  // namespace kv::sim
