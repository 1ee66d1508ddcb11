#include "fiscal/sefaz/xml_lido.h"

#include "fiscal/nfe/nfe_error.h"

#include <cstring>

namespace kv::fiscal {
namespace {

bool nome_igual(const xmlNode* no, const char* nome)
{
    return no->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(no->name), nome) == 0;
}

}  // namespace

XmlLido::XmlLido(const QByteArray& texto)
{
    if (texto.trimmed().isEmpty())
        throw RespostaInvalida(QStringLiteral("Resposta vazia"));
    try {
        doc_ = parse_xml(texto);
    } catch (const NfeError& e) {
        throw RespostaInvalida(e.message());
    }
    if (!xmlDocGetRootElement(doc_.get()))
        throw RespostaInvalida(QStringLiteral("Resposta sem conteúdo"));
}

xmlNode* XmlLido::raiz() const
{
    return xmlDocGetRootElement(doc_.get());
}

bool XmlLido::raiz_chamada(const char* nome) const
{
    return nome_igual(raiz(), nome);
}

xmlNode* filho(const xmlNode* no, const char* nome)
{
    if (!no)
        return nullptr;
    for (xmlNode* c = no->children; c; c = c->next)
        if (nome_igual(c, nome))
            return c;
    return nullptr;
}

QString texto(const xmlNode* no)
{
    if (!no)
        return {};
    xmlChar* conteudo = xmlNodeGetContent(no);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(conteudo));
    xmlFree(conteudo);
    return t.trimmed();
}

QString texto_filho(const xmlNode* no, const char* nome)
{
    return texto(filho(no, nome));
}

QByteArray elemento_isolado(const xmlNode* no)
{
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")), xmlFreeDoc);
    xmlNode* copia = xmlDocCopyNode(const_cast<xmlNode*>(no), doc.get(), 1);
    xmlDocSetRootElement(doc.get(), copia);
    xmlReconciliateNs(doc.get(), copia);
    std::unique_ptr<xmlBuffer, void (*)(xmlBuffer*)> buffer(xmlBufferCreate(), xmlBufferFree);
    xmlNodeDump(buffer.get(), doc.get(), copia, 0, 0);
    return QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())), xmlBufferLength(buffer.get()));
}

QByteArray sem_declaracao(const QByteArray& xml)
{
    QByteArray t = xml.trimmed();
    if (t.startsWith("\xEF\xBB\xBF"))
        t.remove(0, 3);
    if (t.startsWith("<?xml")) {
        const qsizetype fim = t.indexOf("?>");
        if (fim >= 0)
            t.remove(0, fim + 2);
    }
    return t.trimmed();
}

}  // namespace kv::fiscal
