#include "sale/remocao_itens.h"

#include "data/transaction.h"

namespace kv::sale {

namespace {

// Empty lines (code 0) are purged before closing and were never a sale of
// anything, so they leave no trace.
const QString kLinhasComProduto =
    QStringLiteral("select codigo, qtde, liquidou from venda where codigo<>0 %1 order by rowid");

void grava_auditoria(data::Connection& shared, const data::Row& linha, const AuditoriaRemocao& auditoria)
{
    shared.exec(QStringLiteral("insert into pdv2 (numero, codigo, qtde, valor, data, hora, operador) "
                               "values (?,?,?,?,?,?,?)"),
                {auditoria.turno, linha.toInt("codigo"), linha.toDouble("qtde"), linha.toDouble("liquidou"),
                 auditoria.quando.date(), auditoria.quando.time(), auditoria.operador});
}

} // namespace

void exclui_item(data::Connection& shared, VendaEmCurso& venda, qint64 linha, const AuditoriaRemocao& auditoria)
{
    data::Connection& local = venda.local();
    if (const std::optional<data::Row> removida =
            local.query_row(kLinhasComProduto.arg(QStringLiteral("and rowid=?")), {linha})) {
        data::Transaction tx(shared);
        grava_auditoria(shared, *removida, auditoria);
        tx.commit();
    }
    local.exec(QStringLiteral("delete from venda where rowid=?"), {linha});
    // The line being edited is gone: what the item line holds is no edit of
    // anything any more.
    if (venda.linha_atual() == linha)
        venda.novoprod();
    venda.soma();
}

void limpa_venda_auditada(data::Connection& shared, VendaEmCurso& venda, int preVendaCarregada,
                          const AuditoriaRemocao& auditoria)
{
    const data::Rows linhas = venda.local().query(kLinhasComProduto.arg(QString()));
    data::Transaction tx(shared);
    if (preVendaCarregada > 0)
        shared.exec(QStringLiteral("update pre set status='A' where numero=?"), {preVendaCarregada});
    for (const data::Row& linha : linhas)
        grava_auditoria(shared, linha, auditoria);
    tx.commit();
    venda.limpa_venda();
}

} // namespace kv::sale
