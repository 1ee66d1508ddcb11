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
XmlDocPtr parseXml(std::string_view text);

// A new document whose root is a deep copy of node; only the namespaces the
// copy uses are declared on it, so nothing of the surrounding envelope leaks in.
XmlDocPtr extractDocument(const xmlNode* node);

// The first element child with that local name (namespace ignored), or null.
xmlNode* childElement(const xmlNode* parent, std::string_view localName);
xmlNode* firstElement(const xmlNode* parent);

// Searches the whole subtree, depth first.
xmlNode* findElement(const xmlNode* root, std::string_view localName);

std::string text(const xmlNode* node);
// Text of the child with that local name; empty when absent.
std::string childText(const xmlNode* parent, std::string_view localName);
std::string attribute(const xmlNode* node, const char* name);
bool hasNamespace(const xmlNode* node, const char* uri);

std::string serialize(const xmlNode* node);
std::string serialize(const xmlDoc* doc);

std::string xmlEscape(std::string_view text);

}  // namespace kv::sim
