#include "fiscal/emissao/preparacao_pagamentos_nfce.h"

#include "fiscal/emissao/identidade_linha.h"

#include "core/rounding.h"
#include "data/transaction.h"

#include <vector>

namespace kv::fiscal {
namespace {

struct Pagamento {
    QVariant rowid;
    QString forma;
    double valor = 0;
};

}  // namespace

void preparar_pagamentos_nfce(data::Connection& loja, qint64 venda, const QString& formaTroco)
{
    data::Transaction t(loja, data::Transaction::Mode::Immediate);
    const QVariant total = loja.scalar(QStringLiteral("select total from cupom where numero=?"), {venda});
    if (!total.isValid())
        return;

    const QString id = identidade_linha(loja);
    std::vector<Pagamento> pagamentos;
    qint64 soma = 0;
    for (const data::Row& r : loja.query(QStringLiteral("select %1 as rid,forma,valor from cupom2 where numero=? order by %1").arg(id), {venda})) {
        pagamentos.push_back({r.value(QStringLiteral("rid")), r.toString(QStringLiteral("forma")), r.toDouble(QStringLiteral("valor"))});
        soma += core::to_cents(pagamentos.back().valor);
    }
    // Money is compared in whole cents: a float excess of a fraction of a
    // cent is no change.
    const qint64 excesso = soma - core::to_cents(total.toDouble());
    const Pagamento* troco = nullptr;
    if (excesso > 0) {
        for (const Pagamento& p : pagamentos)
            if (p.forma == formaTroco.trimmed().toUpper()) {
                troco = &p;
                break;
            }
        if (!troco)
            for (const Pagamento& p : pagamentos)
                if (core::to_cents(p.valor) > excesso) {
                    troco = &p;
                    break;
                }
    }
    // One update per row, each by the identity it was read with.
    for (const Pagamento& p : pagamentos) {
        const double liquido = &p == troco ? core::round_nbr5891(p.valor - double(excesso) / 100.0, 2) : p.valor;
        loja.exec(QStringLiteral("update cupom2 set vl_pgto_liquido=? where %1=?").arg(id), {liquido, p.rowid});
    }
    t.commit();
}

}  // namespace kv::fiscal
