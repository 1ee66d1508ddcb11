#include "fiscal/danfce/percorrer_xml.h"

#include <QStringList>

namespace kv::fiscal {

QString percorrer_xml(const QByteArray& xml, const std::function<bool(const QString& chave, QXmlStreamReader& r)>& elemento)
{
    QXmlStreamReader r(xml);
    QStringList caminho;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement()) {
            caminho.removeLast();
            continue;
        }
        if (!r.isStartElement())
            continue;
        const QString nome = r.name().toString();
        if (elemento((caminho.isEmpty() ? QString() : caminho.last()) + QLatin1Char('/') + nome, r))
            continue;
        caminho.append(nome);
    }
    return r.hasError() ? r.errorString() : QString();
}

}  // namespace kv::fiscal
