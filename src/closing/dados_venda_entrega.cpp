#include "closing/dados_venda_entrega.h"

#include "data/column_text.h"
#include "data/transaction.h"

namespace kv::closing {

EnderecoEntrega ler_entrega_cupom(data::Connection& shared, int numero)
{
    const auto linha = shared.query_row(
        QStringLiteral("select enderecoentrega, bairroentrega, cidadeentrega, obsentrega from cupom10 where numero = ?"),
        {numero});
    if (!linha)
        return {};
    return {linha->toString("enderecoentrega"), linha->toString("bairroentrega"), linha->toString("cidadeentrega"),
            linha->toString("obsentrega")};
}

void gravar_entrega_cupom(data::Connection& shared, int numero, const EnderecoEntrega& entrega)
{
    const QVariantList textos{data::column_text("cupom10", "enderecoentrega", entrega.endereco),
                              data::column_text("cupom10", "bairroentrega", entrega.bairro),
                              data::column_text("cupom10", "cidadeentrega", entrega.cidade),
                              data::column_text("cupom10", "obsentrega", entrega.obs)};
    // Immediate: two terminals saving the same sale must not both insert.
    data::Transaction tx(shared, data::Transaction::Mode::Immediate);
    const bool existe = shared.scalar(QStringLiteral("select count(*) from cupom10 where numero = ?"), {numero}).toInt() > 0;
    if (existe)
        shared.exec(QStringLiteral("update cupom10 set enderecoentrega = ?, bairroentrega = ?, cidadeentrega = ?, "
                                   "obsentrega = ? where numero = ?"),
                    textos + QVariantList{numero});
    else
        shared.exec(QStringLiteral("insert into cupom10 (numero, enderecoentrega, bairroentrega, cidadeentrega, "
                                   "obsentrega) values (?, ?, ?, ?, ?)"),
                    QVariantList{numero} + textos);
    tx.commit();
}

} // namespace kv::closing
