/*
 * Lists the services of `servicos` with a query built from the search words. Each word becomes a
 * pair of LIKE patterns on the description, group and subgroup, escaped so wildcards match
 * literally. The order column comes from the enum, with `codigo` breaking ties.
 * `primeiro_servico_que_comeca` then scans the list returned.
 */
#include "sale/servico_busca.h"

#include <QStringList>

namespace kv::sale {

namespace {

// Puts a backslash before "%", "_" and the backslash itself, so a LIKE with escape '\' matches
// them literally. For example "50%" becomes "50\%".
QString sem_curingas(const QString& palavra)
{
    QString out;
    for (const QChar c : palavra) {
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

QString coluna_da_ordem(OrdemServico ordem)
{
    switch (ordem) {
    case OrdemServico::Codigo: return QStringLiteral("codigo");
    case OrdemServico::Grupo: return QStringLiteral("grupo");
    case OrdemServico::Descricao: break;
    }
    // Descricao, and any value outside the enum, order by description.
    return QStringLiteral("descricao");
}

struct Condicao {
    QString where;
    QVariantList values;
};

// Each word begins the column or a word after a blank in it.
Condicao palavras_em(const QStringList& palavras)
{
    QStringList porColuna;
    QVariantList values;
    // Within one column every word must match ("and"); across columns any one column is enough
    // ("or"). So "OLEO MOTOR" matches a description holding both words, but not one word in the
    // description and the other in the group.
    for (const char* coluna : {"descricao", "grupo", "subgrupo"}) {
        QStringList termos;
        for (const QString& palavra : palavras) {
            termos << QStringLiteral("(upper(%1) like ? escape '\\' or upper(%1) like ? escape '\\')")
                          .arg(QLatin1String(coluna));
            const QString literal = sem_curingas(palavra.toUpper());
            // Two patterns per word: the start of the column, or the start of a word after a
            // blank. For example "FREIO" gives "FREIO%" and "% FREIO%". Values go in the
            // placeholders' order: column by column, word by word.
            values << literal + u'%' << QStringLiteral("% ") + literal + u'%';
        }
        porColuna << u'(' + termos.join(QStringLiteral(" and ")) + u')';
    }
    return {porColuna.join(QStringLiteral(" or ")), values};
}

} // namespace

std::vector<Servico> lista_servicos(data::Connection& shared, OrdemServico ordem, const QString& palavras)
{
    // Stars are removed before splitting, so a word made only of stars disappears. With no words
    // left, "1=1" lists every service.
    const QStringList termos = QString(palavras).remove(u'*').split(u' ', Qt::SkipEmptyParts);
    const Condicao condicao = termos.isEmpty() ? Condicao{QStringLiteral("1=1"), {}} : palavras_em(termos);
    std::vector<Servico> out;
    for (const data::Row& r : shared.query(
             QStringLiteral("select codigo, descricao, valor, grupo, subgrupo from servicos where %1 "
                            "order by %2, codigo")
                 .arg(condicao.where, coluna_da_ordem(ordem)),
             condicao.values))
        out.push_back({r.toInt("codigo"), r.toString("descricao"), r.toDouble("valor"), r.toString("grupo"),
                       r.toString("subgrupo")});
    return out;
}

int primeiro_servico_que_comeca(const std::vector<Servico>& servicos, const QString& texto)
{
    for (size_t i = 0; i < servicos.size(); ++i) {
        // `startsWith` is case-sensitive, and the list order decides which match comes first.
        if (servicos[i].descricao.startsWith(texto))
            return int(i);
    }
    return -1;
}

} // namespace kv::sale
