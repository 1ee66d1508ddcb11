#include "sale/observacao_produto.h"

#include "data/transaction.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace kv::sale {

namespace {

// Observations are a few lines; a bigger file is not one.
constexpr qint64 kTamanhoMaximo = 1024 * 1024;

const QString kPastaDocumentos = QStringLiteral("documentos");

// Files written by the back-office are in the single-byte code page, ours in
// UTF-8: text that is not valid UTF-8 is read as Latin-1.
QString decodificar(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : texto;
}

} // namespace

QString arquivo_observacao(const QString& pastaDados, int codigo)
{
    return QDir(pastaDados).filePath(kPastaDocumentos + QStringLiteral("/obsprod_") + QString::number(codigo)
                                     + QStringLiteral(".txt"));
}

QString ler_observacao(const QString& pastaDados, int codigo)
{
    QFile arquivo(arquivo_observacao(pastaDados, codigo));
    if (!arquivo.open(QIODevice::ReadOnly) || arquivo.size() > kTamanhoMaximo)
        return {};
    return decodificar(arquivo.readAll());
}

QString texto_aplicacao(const QStringList& textosDoProduto, const QString& observacao)
{
    QString texto = (QStringList(textosDoProduto) << observacao).join(u' ');
    for (const QChar separador : {u'/', u'\\', u',', u'"'})
        texto.replace(separador, u' ');
    return texto;
}

GravacaoObservacao gravar_observacao(data::Connection& shared, const QString& pastaDados, int codigo,
                                     const QString& observacao)
{
    // The file is written aside first and put in place only once the
    // product is committed: a folder that cannot be written stops the save
    // before anything changed.
    const QString caminho = arquivo_observacao(pastaDados, codigo);
    QDir().mkpath(QDir(pastaDados).filePath(kPastaDocumentos));
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(observacao.toUtf8()) < 0)
        return GravacaoObservacao::ArquivoNaoGravado;

    data::Transaction transacao(shared);
    const std::optional<data::Row> produto = shared.query_row(
        QStringLiteral("select ref, descricao, barra, marca, linha, ref1, ref2, ref3, ref4 from produtos "
                       "where codigo=?"),
        {codigo});
    if (!produto)
        return GravacaoObservacao::ProdutoInexistente;
    QStringList textos;
    for (const char* coluna : {"ref", "descricao", "barra", "marca", "linha", "ref1", "ref2", "ref3", "ref4"})
        textos << produto->toString(coluna);
    shared.exec(QStringLiteral("update produtos set produto=? where codigo=?"),
                {texto_aplicacao(textos, observacao), codigo});
    transacao.commit();
    return arquivo.commit() ? GravacaoObservacao::Gravada : GravacaoObservacao::ArquivoNaoGravado;
}

} // namespace kv::sale
