#pragma once
// The picture of a product: the file that `prod4`.`arquivo` names, kept in
// "imagens" of the shop's data folder.

#include "data/connection.h"

#include <QByteArray>
#include <QString>

namespace kv::sale {

struct ImagemProduto {
    enum class Situacao { SemImagem, NaoEncontrada, Lida };
    Situacao situacao = Situacao::SemImagem;
    QString arquivo;   // the name `prod4` gives
    QByteArray dados;  // the file's bytes when read
};

// Copies the picture into the terminal's "temp" folder, reads it and removes
// the copy. A name that is not a plain file name (a folder, "..") is never
// followed outside "imagens": it counts as not found.
ImagemProduto buscar_imagem_produto(data::Connection& shared, const QString& pastaDados, const QString& pastaTemp,
                                    int codigo);

QString mensagem_imagem_nao_encontrada(const QString& arquivo);
inline const QString kSemImagem = QStringLiteral("Não existe imagem para visualizar !");
inline const QString kFotoCorrompida = QStringLiteral("Foto inexistente ou corrompida !");

} // namespace kv::sale
