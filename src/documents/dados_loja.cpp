/*
 * Reads the shop's `sistema` row into DadosLoja, trimming every text and joining street, number
 * and complement into one address line. When the query returns no row, every field stays empty.
 */
#include "documents/dados_loja.h"

#include <QStringList>

namespace kv::documents {
namespace {

// "Rua A, 10 - Sala 2": the parts the shop filled in, in reading order.
QString endereco_completo(const QString& endereco, const QString& numero, const QString& complemento)
{
    QString linha = endereco;
    // Separators are added only between filled parts. ("", "10", "") gives "10", and ("Rua A", "",
    // "Sala 2") gives "Rua A - Sala 2".
    if (!numero.isEmpty())
        linha += (linha.isEmpty() ? QString() : QStringLiteral(", ")) + numero;
    if (!complemento.isEmpty())
        linha += (linha.isEmpty() ? QString() : QStringLiteral(" - ")) + complemento;
    return linha;
}

} // namespace

DadosLoja ler_dados_loja(data::Connection& shared)
{
    DadosLoja loja;
    const std::optional<data::Row> sistema = shared.query_row(QStringLiteral(
        "select fantasia,razao,endereco,nro,complemento,bairro,cidade,uf,telefone,email,cnpj,ie from sistema"));
    if (!sistema)
        return loja;
    // Every column is read as text and trimmed, so leading and trailing blanks stored in the table
    // never reach the documents.
    const auto texto = [&](const char* coluna) { return sistema->toString(QLatin1String(coluna)).trimmed(); };
    loja.fantasia = texto("fantasia");
    loja.razao = texto("razao");
    loja.endereco_completo = endereco_completo(texto("endereco"), texto("nro"), texto("complemento"));
    loja.bairro = texto("bairro");
    loja.cidade = texto("cidade");
    loja.uf = texto("uf");
    loja.telefone = texto("telefone");
    loja.email = texto("email");
    loja.cnpj = texto("cnpj");
    loja.ie = texto("ie");
    return loja;
}

} // namespace kv::documents
