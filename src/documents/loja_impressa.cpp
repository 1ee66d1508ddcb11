/*
 * Builds the shop heading from the `sistema` row and loads the logo from the terminal's folder.
 */
#include "documents/loja_impressa.h"

#include <QDir>
#include <QStringList>

namespace kv::documents {

// The logo is loaded before the query, so a shop without a `sistema` row still gets it.
LojaImpressa ler_loja(data::Connection& shared, const QString& pasta_trabalho)
{
    LojaImpressa loja;
    loja.logo = logo_da_pasta(pasta_trabalho);
    const auto s = shared.query_row(QStringLiteral(
        "select fantasia,razao,endereco,nro,complemento,bairro,cidade,uf,telefone,email,pagina from sistema"));
    if (!s)
        return loja;
    loja.fantasia = s->toString("fantasia");
    loja.razao = s->toString("razao");
    // The street, then its number and complement when the shop has them.
    QStringList endereco{s->toString("endereco").trimmed()};
    if (!s->toString("nro").trimmed().isEmpty())
        endereco.last() += QStringLiteral(", ") + s->toString("nro").trimmed();
    if (!s->toString("complemento").trimmed().isEmpty())
        endereco << s->toString("complemento").trimmed();
    loja.endereco_completo = endereco.join(u' ');
    loja.bairro = s->toString("bairro");
    loja.cidade = s->toString("cidade");
    loja.uf = s->toString("uf");
    loja.telefone = s->toString("telefone");
    loja.email = s->toString("email");
    loja.pagina = s->toString("pagina");
    return loja;
}

QImage logo_da_pasta(const QString& pasta_trabalho)
{
    // A QImage built from a missing or unreadable file is null.
    return QImage(QDir(pasta_trabalho).filePath(QStringLiteral("logo.bmp")));
}

} // namespace kv::documents
