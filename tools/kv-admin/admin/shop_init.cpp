#include "tools/kv-admin/admin/shop_init.h"

#include "tools/kv-admin/admin/created_paths.h"

#include <QDir>
#include <QFileInfo>

namespace kv::admin {

QStringList shopDataFolders()
{
    return {QStringLiteral("xml"), QStringLiteral("logs"), QStringLiteral("imagens"), QStringLiteral("documentos"),
            QStringLiteral("comprovantes_tef")};
}

QString shopDatabaseFile(const QString& dataDir)
{
    return QDir(dataDir).absoluteFilePath(QStringLiteral("dados.db"));
}

data::Connection openShopDir(const QString& dataDir, bool create)
{
    data::SqliteOptions options;
    options.writeAheadLog = true;
    options.mustExist = !create;
    data::Connection connection = data::Connection::openSqlite(shopDatabaseFile(dataDir), options);
    // Filling a shop is one long transaction: pages kept in memory are not
    // written to the log again each time they change.
    connection.exec(QStringLiteral("PRAGMA cache_size=-65536"));
    return connection;
}

void initShopDir(const QString& dataDir, bool force, const Filler& fill)
{
    CreatedPaths created;
    created.makeFolder(dataDir);
    const QString file = shopDatabaseFile(dataDir);
    if (!QFileInfo::exists(file))
        created.willCreateFile(file);
    {
        data::Connection connection = openShopDir(dataDir, true);
        createTables(connection, data::Store::Shared, force, fill);
    }
    for (const QString& folder : shopDataFolders())
        created.makeFolder(QDir(dataDir).filePath(folder));
    created.keep();
}

void initShopPostgres(const QString& conninfo, bool force, const Filler& fill)
{
    data::Connection connection = data::Connection::openPostgres(conninfo);
    createTables(connection, data::Store::Shared, force, fill);
}

} // namespace kv::admin
