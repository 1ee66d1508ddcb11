/*
 * Finds a product's picture name in `prod4`, checks for the file under the data folder's
 * "imagens", and reads it through a temporary copy. The returned status tells apart no name, a
 * name with no readable file, and bytes read.
 */
#include "sale/imagem_produto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv::sale {

namespace {

// Pictures larger than this are not product photos.
constexpr qint64 kTamanhoMaximo = 32 * 1024 * 1024;

// A name with a path separator, or a dot entry, could reach outside "imagens".
bool nome_simples(const QString& arquivo)
{
    return !arquivo.contains(u'/') && !arquivo.contains(u'\\') && arquivo != QStringLiteral(".")
           && arquivo != QStringLiteral("..");
}

} // namespace

QString mensagem_imagem_nao_encontrada(const QString& arquivo)
{
    return QStringLiteral("A imagem ") + arquivo + QStringLiteral(" não foi encontrada !");
}

ImagemProduto buscar_imagem_produto(data::Connection& shared, const QString& pastaDados, const QString& pastaTemp,
                                    int codigo)
{
    ImagemProduto imagem;
    // The product's rows in `prod4` also hold extra barcodes: the first
    // that names a file is its picture.
    imagem.arquivo = shared
                         .scalar(QStringLiteral("select arquivo from prod4 where codigo=? and "
                                                "coalesce(trim(arquivo),'')<>'' order by arquivo limit 1"),
                                 {codigo})
                         .toString()
                         .trimmed();
    if (imagem.arquivo.isEmpty())
        return imagem;
    // From here every early return reports the picture as not found.
    imagem.situacao = ImagemProduto::Situacao::NaoEncontrada;
    const QString origem = QDir(pastaDados).filePath(QStringLiteral("imagens/") + imagem.arquivo);
    if (!nome_simples(imagem.arquivo) || !QFileInfo(origem).isFile())
        return imagem;

    QDir().mkpath(pastaTemp);
    const QString copia = QDir(pastaTemp).filePath(imagem.arquivo);
    // QFile::copy does not overwrite, so any leftover copy is removed first.
    QFile::remove(copia);
    if (!QFile::copy(origem, copia))
        return imagem;
    QFile arquivo(copia);
    // A file that cannot be opened, or is over 32 MiB, stays not found; the copy is removed either
    // way.
    if (arquivo.open(QIODevice::ReadOnly) && arquivo.size() <= kTamanhoMaximo) {
        imagem.dados = arquivo.readAll();
        imagem.situacao = ImagemProduto::Situacao::Lida;
    }
    arquivo.close();
    QFile::remove(copia);
    return imagem;
}

} // namespace kv::sale
