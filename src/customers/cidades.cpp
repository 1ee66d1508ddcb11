/*
 * Builds the city queries from condition fragments: com_nome and the Contains match each add an
 * SQL piece and its bound value in step, and consulta joins the pieces with "and" and orders the
 * rows by name and state. primeira_comecando_com works on a list already read, comparing texts
 * with accents removed and upper-cased.
 */
#include "customers/cidades.h"

#include "core/text.h"
#include "data/dialect.h"

#include <QStringList>
#include <QVariantList>

namespace kv::customers {

namespace {

// The two lists must stay parallel: each "?" in condicoes takes the next entry of valores, in
// order. With no conditions every city is listed.
std::vector<Cidade> consulta(data::Connection& shared, const QStringList& condicoes, const QVariantList& valores)
{
    QString sql = QStringLiteral("select id, cidade, uf from cidades");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by cidade, uf");
    std::vector<Cidade> cidades;
    for (const data::Row& row : shared.query(sql, valores))
        cidades.push_back({row.toString("id"), row.toString("cidade"), row.toString("uf")});
    return cidades;
}

// The same letters, whatever their case and accents: begins with the text
// and is as long.
void com_nome(const data::Dialect& dialect, const QString& nome, QStringList& condicoes, QVariantList& valores)
{
    const data::TextCondition comeca = dialect.match_text(QStringLiteral("cidade"), nome, data::LikeMatch::StartsWith);
    // The length test turns "begins with" into an exact name: "sao" can match a three-letter city
    // but not "SÃO PAULO".
    condicoes << comeca.sql << QStringLiteral("length(cidade) = ?");
    valores << comeca.value << int(nome.size());
}

QString comparavel(const QString& texto)
{
    return core::remove_acentos(texto).toUpper();
}

} // namespace

std::vector<Cidade> cidades_com_nome(data::Connection& shared, const QString& nome)
{
    const QString procurado = nome.trimmed();
    // Blank input gives an empty list without querying.
    if (procurado.isEmpty())
        return {};
    QStringList condicoes;
    QVariantList valores;
    com_nome(shared.dialect(), procurado, condicoes, valores);
    return consulta(shared, condicoes, valores);
}

std::vector<Cidade> lista_cidades(data::Connection& shared, const QString& texto, const QString& somente_nome)
{
    QStringList condicoes;
    QVariantList valores;
    // Both filters may apply at once, joined by "and".
    if (!somente_nome.trimmed().isEmpty())
        com_nome(shared.dialect(), somente_nome.trimmed(), condicoes, valores);
    if (!texto.trimmed().isEmpty()) {
        const data::TextCondition contem =
            shared.dialect().match_text(QStringLiteral("cidade"), texto.trimmed(), data::LikeMatch::Contains);
        condicoes << contem.sql;
        valores << contem.value;
    }
    return consulta(shared, condicoes, valores);
}

int primeira_comecando_com(const std::vector<Cidade>& cidades, const QString& texto)
{
    // Both sides pass through comparavel. An empty text matches the first city, giving index 0,
    // and an empty list gives -1.
    const QString procurado = comparavel(texto);
    for (int i = 0; i < int(cidades.size()); ++i)
        if (comparavel(cidades[i].cidade).startsWith(procurado))
            return i;
    return -1;
}

} // namespace kv::customers
