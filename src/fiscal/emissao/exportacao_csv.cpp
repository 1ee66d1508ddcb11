#include "fiscal/emissao/exportacao_csv.h"

namespace kv::fiscal {
namespace {

QString linha_csv(const QStringList& campos)
{
    QString linha;
    for (const QString& c : campos)
        linha += campo_csv(c) + QLatin1Char(';');
    return linha + QStringLiteral("\r\n");
}

}  // namespace

QString campo_csv(const QString& valor)
{
    if (!valor.contains(QLatin1Char(';')) && !valor.contains(QLatin1Char('"')) && !valor.contains(QLatin1Char('\n'))
        && !valor.contains(QLatin1Char('\r')))
        return valor;
    QString dobrado = valor;
    dobrado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + dobrado + QLatin1Char('"');
}

QByteArray texto_csv(const QStringList& titulos, const QList<QStringList>& linhas)
{
    QString texto = linha_csv(titulos);
    for (const QStringList& l : linhas)
        texto += linha_csv(l);
    return texto.toUtf8();
}

}  // namespace kv::fiscal
