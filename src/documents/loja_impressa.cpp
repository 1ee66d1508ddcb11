#include "documents/loja_impressa.h"

#include <QDir>

namespace kv::documents {

LojaImpressa ler_loja(data::Connection& shared, const QString& pasta_trabalho)
{
    LojaImpressa loja;
    static_cast<DadosLoja&>(loja) = ler_dados_loja(shared);
    loja.logo = logo_da_pasta(pasta_trabalho);
    return loja;
}

QImage logo_da_pasta(const QString& pasta_trabalho)
{
    return QImage(QDir(pasta_trabalho).filePath(QStringLiteral("logo.bmp")));
}

} // namespace kv::documents
