/*
 * Loads what the customer alert window shows: the register row by code, the contacts and the note
 * file. The note is read through a reader passed in by the caller, with a path relative to the
 * data folder, and decoded from the shop's file encoding. With no reader the note stays empty.
 */
#include "customers/ficha_cliente.h"

#include "customers/contatos_cliente.h"
#include "core/windows_1252.h"

#include <QDir>
#include <QFile>

namespace kv::customers {

namespace {

// A note is a few lines; anything much bigger is not one.
constexpr qint64 kTamanhoMaximoObservacao = 256 * 1024;

} // namespace

// E.g. code 42 gives "documentos/obscli_42.txt", relative to the data folder.
QString caminho_observacao(int codigo)
{
    return QStringLiteral("documentos/obscli_%1.txt").arg(codigo);
}

// A file that cannot be opened yields an empty array. A larger file is cut at the 256 KiB limit
// rather than rejected.
QByteArray ler_arquivo_local(const QString& pastaDados, const QString& caminho)
{
    QFile file(QDir(pastaDados).filePath(caminho));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(kTamanhoMaximoObservacao);
}

std::optional<FichaCliente> ficha_cliente(data::Connection& shared, int codigo,
                                          const std::function<QByteArray(const QString&)>& ler_arquivo)
{
    // The columns are then read by name, so the order of the table's columns does not matter.
    const auto cliente = shared.query_row(QStringLiteral("select * from cliente where codigo = ?"), {codigo});
    if (!cliente)
        return std::nullopt;
    FichaCliente ficha;
    ficha.codigo = codigo;
    ficha.nome = cliente->toString("nome");
    ficha.fantasia = cliente->toString("fantasia");
    ficha.cnpj = cliente->toString("cnpj");
    ficha.ie = cliente->toString("ie");
    ficha.endereco = cliente->toString("endereco");
    ficha.numero = cliente->toString("numero");
    ficha.complemento = cliente->toString("complemento");
    ficha.bairro = cliente->toString("bairro");
    ficha.cidade = cliente->toString("cidade");
    ficha.uf = cliente->toString("uf");
    ficha.cep = cliente->toString("cep");
    ficha.fone = cliente->toString("fone");
    ficha.email = cliente->toString("email");
    ficha.contato = cliente->toString("contato");
    ficha.alerta = cliente->toBool("alerta");
    ficha.contatos = contatos_do_cliente(shared, codigo);
    // An empty reader leaves the note empty instead of calling through a null function.
    if (ler_arquivo)
        ficha.observacao = core::text_of_shop_file(ler_arquivo(caminho_observacao(codigo)));
    return ficha;
}

} // namespace kv::customers
