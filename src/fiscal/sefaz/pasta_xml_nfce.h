#pragma once

#include "platform/data_folder_files.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace kv::fiscal {

class ArquivoXmlInvalido : public std::runtime_error {
public:
    explicit ArquivoXmlInvalido(const QString& motivo) : std::runtime_error(motivo.toStdString()) {}
};

// The shop's fiscal XML files under <data folder>/xml/nfce, reached through
// the data folder's files (plain files in local mode, the file service in
// remote mode). File names are made only of a fixed prefix, the key's digits
// and capital letters (an alphanumeric CNPJ puts letters in the key) or a
// number, and ".xml", so that nothing coming from a document or a peer can
// lead outside the folder.
class PastaXmlNfce {
public:
    explicit PastaXmlNfce(platform::DataFolderFiles& arquivos);

    // Where a file of the folder is, for the operator's messages.
    QString local(const QString& nome) const;

    // Each writes the whole file at once (never a half-written one) and
    // returns its name; a key or a number of another form throws.
    QString gravar_autorizada(const QString& chave, const QByteArray& nfeProc) const;     // <chave>.xml
    QString gravar_nao_autorizada(const QString& nNF, const QByteArray& nfe) const;        // nfce-<nNF>.xml
    QString gravar_cancelamento(const QString& chave, const QByteArray& procEvento) const;  // canc-<chave>.xml
    QString gravar_inutilizacao(const QString& numero, const QByteArray& procInut) const;   // inut-<n>.xml

    // A file of the folder by one of the names above.
    QByteArray ler(const QString& nome) const;

private:
    QString gravar(const QString& nome, const QByteArray& xml) const;

    platform::DataFolderFiles* arquivos_;
};

}  // namespace kv::fiscal
