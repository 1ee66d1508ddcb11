/*
 * Checks init_shop on both engines. It creates exactly the catalogue's shared tables with their
 * columns and refuses an existing shop unless forced. It leaves nothing behind when the filler
 * throws, and on SQLite it makes the data folders and uses the WAL journal.
 */
#include "shop_database.h"

#include "data/catalogue/catalogue.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/schema.h"
#include "tools/kv-admin/admin/shop_init.h"

#include <QDir>
#include <QFileInfo>

namespace kv::admin {
namespace {

using test::BothEngines;

QString lower(std::string_view name)
{
    // The view's explicit length is used because a string_view need not be null-terminated. Names
    // are lower-cased so they compare across engines.
    return QString::fromUtf8(name.data(), qsizetype(name.size())).toLower();
}

QStringList columns_in(data::Connection& db, const QString& table)
{
    const QString sql = db.engine() == data::Engine::SQLite
        ? QStringLiteral("select name from pragma_table_info(?) order by cid")
        : QStringLiteral("select column_name from information_schema.columns "
                         "where table_schema=current_schema() and table_name=? order by ordinal_position");
    QStringList names;
    for (const data::Row& row : db.query(sql, {table}))
        names << row.value(0).toString().toLower();
    return names;
}

TEST_P(BothEngines, InitShopCreatesEveryCatalogueTableWithItsColumns)
{
    shop->init_shop();
    data::Connection db = shop->open();
    int shared = 0;
    for (const data::TableDef& table : data::catalogue()) {
        const QString name = lower(table.name);
        QStringList expected;
        // For a terminal table the expected list stays empty, meaning the table must not exist in
        // the shop.
        if (table.store == data::Store::Shared) {
            ++shared;
            for (const data::ColumnDef& column : table.columns)
                expected << lower(column.name);
        }
        // Terminal tables stay out of the shop.
        EXPECT_EQ(columns_in(db, name), expected) << name.toStdString();
    }
    // existing_tables finds exactly the shared tables counted, no more.
    EXPECT_EQ(existing_tables(db, data::Store::Shared).size(), shared);
    EXPECT_GT(shared, 80);
}

TEST_P(BothEngines, InitShopRefusesAnExistingShopUnlessForced)
{
    shop->init_shop();
    {
        data::Connection db = shop->open();
        db.exec(QStringLiteral("insert into sistema (codigo, fantasia) values (1, 'LOJA')"));
    }
    // Without force, the second init throws and leaves the inserted row in place. Forced, it
    // recreates the tables empty.
    EXPECT_THROW(shop->init_shop(), AdminError);
    {
        data::Connection db = shop->open();
        EXPECT_EQ(db.scalar(QStringLiteral("select fantasia from sistema")).toString(), "LOJA");
    }
    shop->init_shop(true);
    data::Connection db = shop->open();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from sistema")).toInt(), 0);
}

TEST_P(BothEngines, AFailureCreatesNothing)
{
    const auto failing = [](data::Connection&) { throw AdminError(QStringLiteral("falha")); };
    if (GetParam() == data::Engine::SQLite) {
        EXPECT_THROW(init_shop_dir(shop->data_dir(), false, failing), AdminError);
        // On SQLite the data folder itself is not left behind; on PostgreSQL no shared table
        // remains.
        EXPECT_FALSE(QFileInfo::exists(shop->data_dir()));
    } else {
        EXPECT_THROW(init_shop_postgres(shop->conninfo(), false, failing), AdminError);
        data::Connection db = shop->open();
        EXPECT_TRUE(existing_tables(db, data::Store::Shared).isEmpty());
    }
}

KV_BOTH_ENGINES(BothEngines);

TEST(InitShopDir, MakesTheDataFolders)
{
    QTemporaryDir dir;
    const QString data = QDir(dir.path()).filePath(QStringLiteral("loja/dados"));
    init_shop_dir(data, false);
    for (const QString& folder : shop_data_folders())
        EXPECT_TRUE(QFileInfo(QDir(data).filePath(folder)).isDir()) << folder.toStdString();
    data::Connection db = open_shop_dir(data);
    EXPECT_EQ(db.scalar(QStringLiteral("pragma journal_mode")).toString(), "wal");
}

} // namespace
} // namespace kv::admin
