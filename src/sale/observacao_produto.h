#pragma once
// The product's observation: free text kept in "obsprod_<code>.txt" of the
// shared "documentos" folder and folded into the application text `produto`
// that the text search reads.

#include "data/connection.h"

#include <QString>

namespace kv::sale {

// The observation file of a product inside the shop's data folder.
QString arquivo_observacao(const QString& pastaDados, int codigo);

// The file's text; empty when there is none or it cannot be read.
QString ler_observacao(const QString& pastaDados, int codigo);

// The product's texts and the observation joined by single blanks, with "/",
// "\", "," and double quotes turned into blanks so that each part is a word
// of its own for the text search.
QString texto_aplicacao(const QStringList& textosDoProduto, const QString& observacao);

enum class GravacaoObservacao { Gravada, ProdutoInexistente, ArquivoNaoGravado };

// Rebuilds `produto` in one transaction of the shared data, then keeps the
// observation, unchanged, in the product's file. Engine errors throw
// data::DbError with nothing written.
GravacaoObservacao gravar_observacao(data::Connection& shared, const QString& pastaDados, int codigo,
                                     const QString& observacao);

} // namespace kv::sale
