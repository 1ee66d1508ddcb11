#pragma once

#include "fiscal/nfe/xml_doc.h"

#include <libxml/tree.h>

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace kv::fiscal {

// An answer that is not the XML it should be; the text says what was wrong.
class RespostaInvalida : public std::runtime_error {
public:
    explicit RespostaInvalida(const QString& motivo) : std::runtime_error(motivo.toStdString()) {}
    QString motivo() const { return QString::fromUtf8(what()); }
};

// An answer parsed as the documents are (no network, no entities).
class XmlLido {
public:
    // Throws RespostaInvalida when the text is not well-formed XML.
    explicit XmlLido(const QByteArray& texto);

    xmlNode* raiz() const;
    bool raiz_chamada(const char* nome) const;

private:
    XmlDocPtr doc_;
};

// Lookups by local name, so that answers read the same with or without prefixes.
xmlNode* filho(const xmlNode* no, const char* nome);
QString texto(const xmlNode* no);
QString texto_filho(const xmlNode* no, const char* nome);

// The element as a document of its own: its namespace declared on it, no XML
// declaration; ready to be placed inside another document of the same namespace.
QByteArray elemento_isolado(const xmlNode* no);

// The text without its leading XML declaration, if any.
QByteArray sem_declaracao(const QByteArray& xml);

}  // namespace kv::fiscal
