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

QString ShopDatabase::dataDir() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("dados"));
}

QString ShopDatabase::conninfo() const
{
    return pg_ ? pg_->conninfo() : QString();
}

void ShopDatabase::initShop(bool force)
{
    if (engine_ == data::Engine::SQLite)
        admin::initShopDir(dataDir(), force);
    else
        admin::initShopPostgres(conninfo(), force);
}

data::Connection ShopDatabase::open() const
{
    if (engine_ == data::Engine::SQLite)
        return admin::openShopDir(dataDir());
    return data::Connection::openPostgres(conninfo());
}

void BothEngines::SetUp()
{
    shop.emplace(GetParam());
}

} // namespace kv::test
