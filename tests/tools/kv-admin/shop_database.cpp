/*
 * Keeps a test's shop database on either engine. SQLite shops live in a dados folder under a
 * temporary directory, and PostgreSQL shops in a scratch database made at construction. init_shop
 * and open dispatch on the engine.
 */
#include "shop_database.h"

#include "tools/kv-admin/admin/shop_init.h"

#include <QDir>

namespace kv::test {

ShopDatabase::ShopDatabase(data::Engine engine)
    : engine_(engine)
{
    if (engine == data::Engine::PostgreSQL)
        pg_ = std::make_unique<PgScratch>();
}

QString ShopDatabase::data_dir() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("dados"));
}

QString ShopDatabase::conninfo() const
{
    return pg_ ? pg_->conninfo() : QString();
}

void ShopDatabase::init_shop(bool force, const admin::Filler& fill)
{
    if (engine_ == data::Engine::SQLite)
        admin::init_shop_dir(data_dir(), force, fill);
    else
        admin::init_shop_postgres(conninfo(), force, fill);
}

data::Connection ShopDatabase::open() const
{
    if (engine_ == data::Engine::SQLite)
        return admin::open_shop_dir(data_dir());
    return data::Connection::open_postgres(conninfo());
}

void BothEngines::SetUp()
{
    // Each test gets a fresh ShopDatabase for its engine parameter.
    shop.emplace(GetParam());
}

} // namespace kv::test
