#include "sim/sefaz/xml.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <climits>
#include <cstring>

namespace kv::sim {

XmlDocPtr parse_xml(std::string_view text)
{
    if (text.size() > static_cast<size_t>(INT_MAX))
        return nullptr;
    return XmlDocPtr(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

XmlDocPtr extract_document(const xmlNode* node)
{
    XmlDocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode* copy = nullptr;
    // The DOM-wrapper clone keeps every namespace reference right, also for
    // default namespaces redeclared further down (xmlDocCopyNode does not).
    if (xmlDOMWrapCloneNode(nullptr, node->doc, const_cast<xmlNode*>(node), &copy, doc.get(), nullptr, 1, 0) != 0 || !copy)
        return nullptr;
    xmlDocSetRootElement(doc.get(), copy);
    return doc;
}

static bool name_is(const xmlNode* node, std::string_view localName)
{
    return node->type == XML_ELEMENT_NODE && localName == reinterpret_cast<const char*>(node->name);
}

xmlNode* child_element(const xmlNode* parent, std::string_view localName)
{
    if (!parent)
        return nullptr;
    for (xmlNode* child = parent->children; child; child = child->next)
        if (name_is(child, localName))
            return child;
    return nullptr;
}

xmlNode* first_element(const xmlNode* parent)
{
    if (!parent)
        return nullptr;
    for (xmlNode* child = parent->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            return child;
    return nullptr;
}

xmlNode* find_element(const xmlNode* root, std::string_view localName)
{
    if (!root)
        return nullptr;
    if (name_is(root, localName))
        return const_cast<xmlNode*>(root);
    for (xmlNode* child = root->children; child; child = child->next)
        if (xmlNode* found = find_element(child, localName))
            return found;
    return nullptr;
}

std::string text(const xmlNode* node)
{
    if (!node)
        return {};
    xmlChar* content = xmlNodeGetContent(node);
    std::string result = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return result;
}

std::string child_text(const xmlNode* parent, std::string_view localName)
{
    return text(child_element(parent, localName));
}

std::string attribute(const xmlNode* node, const char* name)
{
    if (!node)
        return {};
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    std::string result = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return result;
}

bool has_namespace(const xmlNode* node, const char* uri)
{
    return node && node->ns && node->ns->href && std::strcmp(reinterpret_cast<const char*>(node->ns->href), uri) == 0;
}

std::string serialize(const xmlNode* node)
{
    xmlBuffer* buffer = xmlBufferCreate();
    xmlNodeDump(buffer, node->doc, const_cast<xmlNode*>(node), 0, 0);
    std::string result(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return result;
}

std::string serialize(const xmlDoc* doc)
{
    const xmlNode* root = xmlDocGetRootElement(doc);
    return root ? serialize(root) : std::string();
}

std::string xml_escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace kv::sim
