/*
 * Builds the `ficha` where-clause from the filter, appending each condition with its value bound
 * in placeholder order.
 */
#include "customers/filtro_convenio.h"

namespace kv::customers {

CondicaoFicha condicao_ficha(const FiltroConvenio& filtro)
{
    // The period is always present and binds first; e.g. with an identifier and a customer the
    // binds are inicio, fim, idconvenio, cliente.
    CondicaoFicha c{QStringLiteral("data>=? and data<=?"), {filtro.inicio, filtro.fim}};
    switch (filtro.situacao) {
    case SituacaoConta::EmAberto: c.sql += QStringLiteral(" and baixado is not true"); break;
    case SituacaoConta::Quitado: c.sql += QStringLiteral(" and baixado is true"); break;
    case SituacaoConta::Tudo: break;
    }
    if (!filtro.idconvenio.isEmpty()) {
        c.sql += QStringLiteral(" and idconvenio=?");
        c.binds << filtro.idconvenio;
    }
    if (filtro.tem_cliente()) {
        c.sql += QStringLiteral(" and codigo=?");
        c.binds << filtro.cliente;
    }
    return c;
}

} // namespace kv::customers
