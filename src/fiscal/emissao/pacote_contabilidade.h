#pragma once
// The monthly package for the shop's accountant: the XML of every document
// that stands (transmitted, not cancelled, not denied) in one zip, and the
// payments report formas.txt.

#include "fiscal/emissao/filtro_nfce.h"
#include "fiscal/sefaz/pasta_xml_nfce.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kv::fiscal {

// "XML_NFCe_<CNPJ digits>_<yyyy-mm-dd>_<yyyy-mm-dd>.zip"
QString nome_pacote_contabilidade(const QString& cnpj, const QDate& inicio, const QDate& fim);

// The text of formas.txt.
QByteArray relatorio_formas(const QDate& inicio, const QDate& fim, const std::vector<FormaNfce>& formas);

struct PacoteContabilidade {
    QStringList incluidos;   // file names placed in the zip
    QStringList faltando;    // documents whose XML could not be read
};

// Writes the zip at `arquivoZip` with the stored XML of each row of
// `linhas` (the manager's rows) that is transmitted, not cancelled and not
// denied; `progresso` is told each document's number. Throws
// std::runtime_error when the zip cannot be written.
PacoteContabilidade gravar_pacote_contabilidade(const QString& arquivoZip, const data::Rows& linhas,
                                                const PastaXmlNfce& pasta,
                                                const std::function<void(const QString&)>& progresso = {});

}  // namespace kv::fiscal
