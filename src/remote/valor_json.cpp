/*
 * Finds a member by the literal text "name": and cuts its value out by index arithmetic. For
 * {"a":12,"b":"x"}, a read as Simples gives "12" and b read as Texto gives "x".
 */
#include "remote/valor_json.h"

namespace kv::remote {

QString valor_json(const QString& nome, const QString& texto, TipoValorJson tipo)
{
    const QString chave = QLatin1Char('"') + nome + QStringLiteral("\":");
    const qsizetype achado = texto.indexOf(chave);
    if (achado < 0)
        return {};
    const qsizetype depois = achado + chave.size();
    if (tipo == TipoValorJson::Simples) {
        qsizetype fim = depois;
        while (fim < texto.size() && texto.at(fim) != QLatin1Char(',') && texto.at(fim) != QLatin1Char('}'))
            ++fim;
        return texto.mid(depois, fim - depois);
    }
    const qsizetype abre = texto.indexOf(QLatin1Char('"'), depois);
    if (abre < 0)
        return {};
    const qsizetype fecha = texto.indexOf(QLatin1Char('"'), abre + 1);
    // With no closing quote the length is -1, so mid returns the rest of the text.
    return texto.mid(abre + 1, fecha < 0 ? -1 : fecha - abre - 1);
}

} // namespace kv::remote
