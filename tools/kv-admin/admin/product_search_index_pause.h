#pragma once
// Loading many products leaves the text-search index alone and builds it once
// at the end: keeping it row by row costs several times more.

#include "data/connection.h"
#include "tools/kv-admin/admin/progress_reporter.h"

namespace kv::admin {

class ProductSearchIndexPause {
public:
    // Inside the load's transaction, before the first row. The index is
    // suspended only when the incoming rows at least match those already
    // stored: a few rows added to a large shop are cheaper kept one by one,
    // and on PostgreSQL a suspended index holds off readers of `produtos`.
    ProductSearchIndexPause(data::Connection& shop, qint64 incomingRows);
    ProductSearchIndexPause(const ProductSearchIndexPause&) = delete;
    ProductSearchIndexPause& operator=(const ProductSearchIndexPause&) = delete;

    // After the last row and before the commit: builds the index again when
    // it was suspended. A load that fails before this rolls back, and the
    // rollback brings the index back as it was.
    void rebuild(ProgressReporter& progress);

    bool suspended() const { return suspended_; }

private:
    data::Connection& shop_;
    bool suspended_ = false;
};

} // namespace kv::admin
