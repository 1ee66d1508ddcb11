#pragma once

#include "tools/kv-admin/admin/demo_products.h"
#include "tools/kv-admin/admin/row_writer.h"

namespace kv::admin {

// Writes demonstration products to `produtos`, many rows a statement.
class ProductWriter {
public:
    explicit ProductWriter(data::Connection& connection);
    void add(const DemoProduct& product);
    void flush() { inserter_.flush(); }

private:
    BulkInserter inserter_;
};

} // namespace kv::admin
