#pragma once

#include <libxml/tree.h>

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

namespace kv::fiscal {

// An answer that is not the XML it should be; the text says what was wrong.
class RespostaInvalida : public std::runtime_error {
public:
    explicit RespostaInvalida(const QString& motivo) : std::runtime_error(motivo.toStdString()) {}
    QString motivo() const { return QString::fromUtf8(what()); }
};

// A parsed XML text, read without touching the network.
class XmlLido {
public:
    // Throws RespostaInvalida when the text is not well-formed XML.
    explicit XmlLido(const QByteArray& texto);

    xmlNode* raiz() const;

private:
    struct Liberar {
        void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
    };
    std::unique_ptr<xmlDoc, Liberar> doc_;
};

// Lookups by local name, so that answers read the same with or without prefixes.
xmlNode* filho(const xmlNode* no, const char* nome);
xmlNode* descendente(const xmlNode* no, const char* nome);
QString texto(const xmlNode* no);
QString textoFilho(const xmlNode* no, const char* nome);
QString atributo(const xmlNode* no, const char* nome);

// The element as a document of its own: its namespace declared on it, no XML
// declaration; ready to be placed inside another document of the same namespace.
QByteArray elementoIsolado(const xmlNode* no);

// The text without its leading XML declaration, if any.
QByteArray semDeclaracao(const QByteArray& xml);

}  // namespace kv::fiscal
