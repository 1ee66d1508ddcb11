#pragma once
// libxml2 documents owned by smart pointers, parsed safely (no network, no
// entity expansion) and written back without added whitespace.

#include <libxml/tree.h>

#include <QByteArray>
#include <QString>

#include <memory>

namespace kv::fiscal {

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

// Throws NfeError with the parser's message on malformed input, and on a
// document with a DTD.
XmlDocPtr parse_xml(const QByteArray& xml);

// The document with an XML declaration and nothing between the tags that
// was not there already.
QByteArray serialize_xml(xmlDoc* doc);

// First element named localName in document order under (and including) from.
xmlNode* find_element(xmlNode* from, const char* localName);

// The element's attribute, empty when absent.
QString attribute_of(xmlNode* element, const char* name);

}  // namespace kv::fiscal
