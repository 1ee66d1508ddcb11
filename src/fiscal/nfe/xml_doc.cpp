#include "fiscal/nfe/xml_doc.h"

#include "fiscal/nfe/nfe_error.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

namespace kv::fiscal {

XmlDocPtr parse_xml(const QByteArray& xml)
{
    XmlDocPtr doc(xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        const xmlError* error = xmlGetLastError();
        throw NfeError(QStringLiteral("XML inválido: %1")
                           .arg(error && error->message ? QString::fromUtf8(error->message).trimmed()
                                                        : QStringLiteral("documento vazio")));
    }
    // No document of the layouts has a DTD: one in a file or an answer can
    // only be there to declare entities, so it is refused before anyone reads it.
    if (doc->intSubset || doc->extSubset)
        throw NfeError(QStringLiteral("XML inválido: documentos com DTD não são aceitos"));
    return doc;
}

QByteArray serialize_xml(xmlDoc* doc)
{
    xmlBuffer* buffer = xmlBufferCreate();
    xmlSaveCtxt* save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL);
    xmlSaveTree(save, xmlDocGetRootElement(doc));
    xmlSaveClose(save);
    QByteArray out = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    out.append(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return out;
}

xmlNode* find_element(xmlNode* from, const char* localName)
{
    for (xmlNode* n = from; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(localName)))
            return n;
        if (xmlNode* inner = find_element(n->children, localName))
            return inner;
    }
    return nullptr;
}

QString attribute_of(xmlNode* element, const char* name)
{
    xmlChar* value = xmlGetProp(element, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return {};
    QString out = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return out;
}

}  // namespace kv::fiscal
