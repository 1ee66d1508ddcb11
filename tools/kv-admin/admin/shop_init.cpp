/*
 * Lays out a new shop, either as a data folder holding dados.db and its subfolders, or as tables
 * on a PostgreSQL server. init_shop_dir records in CreatedPaths each folder and file it creates;
 * only when it reaches keep() do they remain.
 */
#include "tools/kv-admin/admin/shop_init.h"

#include "tools/kv-admin/admin/created_paths.h"

#include <QDir>
#include <QFileInfo>

namespace kv::admin {

QStringList shop_data_folders()
{
    return {QStringLiteral("xml"), QStringLiteral("logs"), QStringLiteral("imagens"), QStringLiteral("documentos"),
            QStringLiteral("comprovantes_tef")};
}

QString shop_database_file(const QString& data_dir)
{
    return QDir(data_dir).absoluteFilePath(QStringLiteral("dados.db"));
}

data::Connection open_shop_dir(const QString& data_dir, bool create)
{
    data::SqliteOptions options;
    options.writeAheadLog = true;
    // Without `create`, a missing dados.db is an error rather than an empty new file.
    options.mustExist = !create;
    data::Connection connection = data::Connection::open_sqlite(shop_database_file(data_dir), options);
    // Filling a shop is one long transaction: pages kept in memory are not
    // written to the log again each time they change.
    connection.exec(QStringLiteral("PRAGMA cache_size=-65536"));
    return connection;
}

void init_shop_dir(const QString& data_dir, bool force, const Filler& fill)
{
    CreatedPaths created;
    created.make_folder(data_dir);
    const QString file = shop_database_file(data_dir);
    // Only a file that did not exist yet is recorded for removal, so a failed run never deletes an
    // existing database.
    if (!QFileInfo::exists(file))
        created.will_create_file(file);
    {
        // The connection is closed at the end of this block, before the subfolders are made and
        // the created paths are kept.
        data::Connection connection = open_shop_dir(data_dir, true);
        create_tables(connection, data::Store::Shared, force, fill);
    }
    for (const QString& folder : shop_data_folders())
        created.make_folder(QDir(data_dir).filePath(folder));
    created.keep();
}

void init_shop_postgres(const QString& conninfo, bool force, const Filler& fill)
{
    data::Connection connection = data::Connection::open_postgres(conninfo);
    create_tables(connection, data::Store::Shared, force, fill);
}

} // namespace kv::admin
