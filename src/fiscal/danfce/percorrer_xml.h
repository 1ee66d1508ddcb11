#pragma once
// Reading the leaves of a fiscal XML by their place: "parent/name" tells an
// element apart where the same name means different things (infProt/nProt,
// detEvento/nProt), without the namespaces or the depth mattering.

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <functional>

namespace kv::fiscal {

// Calls `elemento` on each start element with its "parent/name" (the root's
// parent is empty). When it returns true it has read the element's text
// (readElementText consumes the end); otherwise the walk goes inside it.
// Returns the reader's error, empty for a well-formed document.
QString percorrer_xml(const QByteArray& xml, const std::function<bool(const QString& chave, QXmlStreamReader& r)>& elemento);

}  // namespace kv::fiscal
