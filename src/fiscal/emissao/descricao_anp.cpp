#include "fiscal/emissao/descricao_anp.h"

namespace kv::fiscal {

QString descricao_anp(data::Connection& loja, const QString& codigo_anp)
{
    const auto row = loja.query_row(QStringLiteral("select descricao from anp where codigo=?"), {codigo_anp.trimmed()});
    const QString descricao = row ? row->toString(QStringLiteral("descricao")).trimmed() : QString();
    return descricao.isEmpty() ? QStringLiteral("GENERICO") : descricao;
}

}  // namespace kv::fiscal
