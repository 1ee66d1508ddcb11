#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace kv::fiscal {

class ArquivoXmlInvalido : public std::runtime_error {
public:
    explicit ArquivoXmlInvalido(const QString& motivo) : std::runtime_error(motivo.toStdString()) {}
};

// The shop's fiscal XML files under <data folder>/xml/nfce. File names are
// made only of a fixed prefix, digits and ".xml", so that no key or number
// coming from a document or a peer can lead outside the folder.
class PastaXmlNfce {
public:
    explicit PastaXmlNfce(const QString& pastaDados);

    QString pasta() const { return pasta_; }

    // Each writes the whole file at once (never a half-written one) and
    // returns its name; a key or number that is not all digits throws.
    QString gravar_autorizada(const QString& chave, const QByteArray& nfeProc) const;     // <chave>.xml
    QString gravar_nao_autorizada(const QString& nNF, const QByteArray& nfe) const;        // nfce-<nNF>.xml
    QString gravar_cancelamento(const QString& chave, const QByteArray& procEvento) const;  // canc-<chave>.xml
    QString gravar_inutilizacao(const QString& numero, const QByteArray& procInut) const;   // inut-<n>.xml

    // A file of the folder by one of the names above.
    QByteArray ler(const QString& nome) const;

private:
    QString gravar(const QString& nome, const QByteArray& xml) const;

    QString pasta_;
};

}  // namespace kv::fiscal
