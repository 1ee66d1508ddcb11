#include "sale/lista_compras.h"

#include "data/transaction.h"

namespace kv::sale {

EnvioListaCompras enviar_para_lista_de_compras(data::Connection& shared, int codigo, const QDate& data, int quemfez,
                                               const QString& terminal)
{
    // The write lock taken before the look keeps two counters on one data
    // file from both inserting the product.
    data::Transaction transacao(shared, data::Transaction::Mode::Immediate);
    if (shared.query_row(QStringLiteral("select 1 from listadecompras where codigo=? limit 1"), {codigo}))
        return EnvioListaCompras::JaNaLista;
    shared.exec(QStringLiteral("insert into listadecompras (codigo,data_insercao,funcion,terminal) values (?,?,?,?)"),
                {codigo, data, quemfez, terminal});
    transacao.commit();
    return EnvioListaCompras::Inserido;
}

} // namespace kv::sale
