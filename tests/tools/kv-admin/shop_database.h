#pragma once
// A shop database for a test, on SQLite (a temporary data folder) or on a
// scratch PostgreSQL database.

#include "data/connection.h"
#include "data/catalogue/engine.h"
#include "support/engines.h"
#include "support/pg_scratch.h"
#include "tools/kv-admin/admin/schema.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kv::test {

class ShopDatabase {
public:
    explicit ShopDatabase(data::Engine engine);

    data::Engine engine() const { return engine_; }
    // The data folder (SQLite) or the conninfo (PostgreSQL).
    QString data_dir() const;
    QString conninfo() const;

    // Creates the shop's tables (filled by `fill`) where this database lives.
    void init_shop(bool force = false, const admin::Filler& fill = {});
    data::Connection open() const;

private:
    data::Engine engine_;
    QTemporaryDir dir_;
    std::unique_ptr<PgScratch> pg_;
};

// A shop on each engine (see support/engines.h).
class BothEngines : public ::testing::TestWithParam<data::Engine> {
protected:
    void SetUp() override;
    std::optional<ShopDatabase> shop;
};

} // namespace kv::test
