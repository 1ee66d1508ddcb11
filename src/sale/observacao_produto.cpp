/*
 * Keeps a product's observation in two places: as a text file under the data folder, and folded
 * into `produtos`.`produto` together with the product's codes and descriptions.
 */
#include "sale/observacao_produto.h"

#include "core/windows_1252.h"
#include "data/transaction.h"

namespace kv::sale {

namespace {

// Observations are a few lines; a bigger file is not one.
constexpr qint64 kTamanhoMaximo = 1024 * 1024;

} // namespace

QString arquivo_observacao(int codigo)
{
    return QStringLiteral("documentos/obsprod_") + QString::number(codigo) + QStringLiteral(".txt");
}

QString ler_observacao(const platform::DataFolderFiles& arquivos, int codigo)
{
    const std::optional<QByteArray> bytes = arquivos.read(arquivo_observacao(codigo), kTamanhoMaximo);
    // When the read yields nothing, the observation is empty.
    return bytes ? core::text_of_shop_file(*bytes) : QString();
}

QString texto_aplicacao(const QStringList& textosDoProduto, const QString& observacao)
{
    // The product's texts and the observation are joined by spaces, and slashes, backslashes,
    // commas and quotes become spaces. Example: ref "A/1" and observation "x,y" give "A 1 … x y".
    QString texto = (QStringList(textosDoProduto) << observacao).join(u' ');
    for (const QChar separador : {u'/', u'\\', u',', u'"'})
        texto.replace(separador, u' ');
    return texto;
}

GravacaoObservacao gravar_observacao(data::Connection& shared, platform::DataFolderFiles& arquivos, int codigo,
                                     const QString& observacao)
{
    data::Transaction transacao(shared);
    const std::optional<data::Row> produto = shared.query_row(
        QStringLiteral("select ref, descricao, barra, marca, linha, ref1, ref2, ref3, ref4 from produtos "
                       "where codigo=?"),
        {codigo});
    // An unknown code changes nothing.
    if (!produto)
        return GravacaoObservacao::ProdutoInexistente;
    QStringList textos;
    for (const char* coluna : {"ref", "descricao", "barra", "marca", "linha", "ref1", "ref2", "ref3", "ref4"})
        textos << produto->toString(coluna);
    shared.exec(QStringLiteral("update produtos set produto=? where codigo=?"),
                {texto_aplicacao(textos, observacao), codigo});
    // The update is committed only once the file is written; a failed write returns before the
    // commit.
    if (!arquivos.write(arquivo_observacao(codigo), observacao.toUtf8()))
        return GravacaoObservacao::ArquivoNaoGravado;
    transacao.commit();
    return GravacaoObservacao::Gravada;
}

} // namespace kv::sale
