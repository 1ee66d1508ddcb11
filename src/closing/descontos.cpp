#include "closing/descontos.h"

#include "core/rounding.h"
#include "data/transaction.h"

namespace kv::closing {

namespace {

double cents(double valor)
{
    return core::round_nbr5891(valor, 2);
}

double percentual_de(double valor, double bruto)
{
    return core::to_cents(bruto) == 0 ? 0 : cents(valor / bruto * 100);
}

} // namespace

Descontos descontos_por_percentual(double bruto, double percentual)
{
    const double valor = core::to_cents(percentual) == 0 ? 0 : cents(bruto * percentual / 100);
    return {bruto, cents(percentual), valor, cents(bruto - valor)};
}

Descontos descontos_por_valor(double bruto, double valor)
{
    return {bruto, percentual_de(valor, bruto), cents(valor), cents(bruto - valor)};
}

Descontos descontos_por_liquido(double bruto, double liquido)
{
    const double valor = cents(bruto - liquido);
    return {bruto, percentual_de(valor, bruto), valor, cents(liquido)};
}

bool acrescentar_ao_item(data::Connection& local, qint64 linha, double acrescimo)
{
    // Only goods sold carry it: on a returned item or a title the sale's
    // goods total would no longer add up to its rows.
    const QString mercadoria =
        QStringLiteral("coalesce(tipo, 0) = 0 and devolucao is not true and devolucao_fornecedor is not true");
    const QString onde = linha > 0 ? QStringLiteral("rowid = ? and ") + mercadoria
                                   : QStringLiteral("rowid = (select max(rowid) from venda where ") + mercadoria + u')';
    QVariantList binds{acrescimo, acrescimo, acrescimo, acrescimo};
    if (linha > 0)
        binds << linha;
    data::Transaction tx(local);
    if (local.exec(QStringLiteral("update venda set valor = valor + ?, liquido = liquido + ?, liquidou = liquidou + ?, "
                                  "bruto = bruto + ? where ")
                       + onde,
                   binds)
        != 1)
        return false;
    tx.commit();
    return true;
}

} // namespace kv::closing
