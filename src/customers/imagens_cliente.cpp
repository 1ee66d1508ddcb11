/*
 * Keeps the `cliente2` rows that list a customer's pictures in step with their files under
 * "imagens/" in the data folder. Saving sends the file first and writes the row only after that.
 * Deleting removes the row first and the file after. Each database change runs in its own
 * transaction and is committed.
 */
#include "customers/imagens_cliente.h"

#include "data/transaction.h"

namespace kv::customers {

QList<ImagemCliente> imagens_do_cliente(data::Connection& shared, int codigo)
{
    QList<ImagemCliente> imagens;
    // Sorting by `arquivo` puts saved photos in capture order, because their names carry the time
    // as yyyyMMddhhmmsszzz, which sorts correctly as text.
    for (const data::Row& row : shared.query(
             QStringLiteral("select descricao, arquivo from cliente2 where codigo = ? order by arquivo"), {codigo}))
        imagens.append({row.toString("descricao"), row.toString("arquivo")});
    return imagens;
}

QString caminho_imagem(const QString& arquivo)
{
    return QStringLiteral("imagens/") + arquivo;
}

std::optional<ImagemCliente> guardar_foto(data::Connection& shared, platform::DataFolderFiles& arquivos, int codigo,
                                          const QString& local, const QDateTime& agora)
{
    // The milliseconds in the name keep two photos taken in the same second apart.
    const ImagemCliente imagem{
        QStringLiteral("FOTO CAPTURADA EM ") + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
        QStringLiteral("cli") + agora.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".jpg")};
    // A failed upload returns before any row exists.
    if (!arquivos.upload(caminho_imagem(imagem.arquivo), local))
        return std::nullopt;
    data::Transaction transacao(shared);
    shared.exec(QStringLiteral("insert into cliente2 (codigo, descricao, arquivo) values (?, ?, ?)"),
                {codigo, imagem.descricao, imagem.arquivo});
    transacao.commit();
    return imagem;
}

void descrever_imagem(data::Connection& shared, int codigo, const QString& arquivo, const QString& descricao)
{
    data::Transaction transacao(shared);
    shared.exec(QStringLiteral("update cliente2 set descricao = ? where codigo = ? and arquivo = ?"),
                {descricao.trimmed().toUpper().left(60), codigo, arquivo});
    transacao.commit();
}

bool apagar_imagem(data::Connection& shared, platform::DataFolderFiles& arquivos, int codigo, const QString& arquivo)
{
    data::Transaction transacao(shared);
    shared.exec(QStringLiteral("delete from cliente2 where codigo = ? and arquivo = ?"), {codigo, arquivo});
    transacao.commit();
    // The row is already committed at this point, so a false result speaks only about the file.
    return arquivos.remove(caminho_imagem(arquivo));
}

} // namespace kv::customers
