#include "tools/kv-admin/admin/product_search_index_pause.h"

#include "data/catalogue/text_search.h"

namespace kv::admin {

ProductSearchIndexPause::ProductSearchIndexPause(data::Connection& shop, qint64 incomingRows)
    : shop_(shop)
{
    const qint64 stored = shop.scalar(QStringLiteral("select count(*) from produtos")).toLongLong();
    if (incomingRows < stored || incomingRows == 0)
        return;
    for (const QString& statement : data::suspend_product_text_search(shop.engine()))
        shop.exec(statement);
    suspended_ = true;
}

void ProductSearchIndexPause::rebuild(ProgressReporter& progress)
{
    if (!suspended_)
        return;
    progress.start(QStringLiteral("Índice de busca"), 1);
    // The statement bound guards the counters' short work; building the index
    // of a whole catalogue takes as long as the catalogue is big, more on a
    // busy server, so it runs unbounded and the bound comes back after it.
    const bool postgres = shop_.engine() == data::Engine::PostgreSQL;
    if (postgres)
        shop_.exec(QStringLiteral("SET LOCAL statement_timeout = 0"));
    for (const QString& statement : data::rebuild_product_text_search(shop_.engine()))
        shop_.exec(statement);
    if (postgres)
        shop_.exec(QStringLiteral("SET LOCAL statement_timeout = %1").arg(shop_.statement_timeout_ms()));
    suspended_ = false;
    progress.advance();
    progress.finish();
}

} // namespace kv::admin
