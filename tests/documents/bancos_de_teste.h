#pragma once
// The terminal's and the shop's databases of a documents test: SQLite files
// in a folder of the test's own, with the catalogue tables each case names.

#include "support/shop_tables_test.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>

namespace kv::test {

class BancosDeTeste : public ::testing::Test {
protected:
    void abrir(const QStringList& tabelas_locais, const QStringList& tabelas_da_loja = {})
    {
        ASSERT_TRUE(dir.isValid());
        data::SqliteOptions options;
        options.mustExist = false;
        local.emplace(data::Connection::open_sqlite(dir.filePath("local.db"), options));
        shared.emplace(data::Connection::open_sqlite(dir.filePath("dados.db"), options));
        create_tables(*local, tabelas_locais);
        create_tables(*shared, tabelas_da_loja);
    }

    QTemporaryDir dir;
    std::optional<data::Connection> local;
    std::optional<data::Connection> shared;
};

} // namespace kv::test
