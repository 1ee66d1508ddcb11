#pragma once
// The product's observation: free text kept in "obsprod_<code>.txt" of the
// "documentos" folder of the shop's data and folded into the application
// text `produto` that the text search reads.

#include "data/connection.h"
#include "platform/data_folder_files.h"

#include <QString>

namespace kv::sale {

// The observation file of a product, relative to the data folder.
QString arquivo_observacao(int codigo);

// The file's text; empty when there is none or it cannot be read.
QString ler_observacao(const platform::DataFolderFiles& arquivos, int codigo);

// The product's texts and the observation joined by single blanks, with "/",
// "\", "," and double quotes turned into blanks so that each part is a word
// of its own for the text search.
QString texto_aplicacao(const QStringList& textosDoProduto, const QString& observacao);

enum class GravacaoObservacao { Gravada, ProdutoInexistente, ArquivoNaoGravado };

// Rebuilds `produto` and stores the observation, unchanged, in the product's
// file: the file is written before the product is committed, so a file that
// cannot be stored leaves the product as it was. Engine errors throw
// data::DbError.
GravacaoObservacao gravar_observacao(data::Connection& shared, platform::DataFolderFiles& arquivos, int codigo,
                                     const QString& observacao);

} // namespace kv::sale
