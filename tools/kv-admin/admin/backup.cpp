/*
 * Backs up and restores the shop's data, held either in a SQLite data folder or in a PostgreSQL
 * database. A folder backup is a VACUUM INTO a new file plus a line in the folder's backup record,
 * which last_backup reads later. A folder restore checks the backup's integrity and tables, and
 * refuses while another process holds the shared-memory lock. It then copies the backup beside the
 * database and swaps it in, keeping the old files. For PostgreSQL, pg_dump and pg_restore run as
 * child processes, and a restore first counts the other sessions.
 */
#include "tools/kv-admin/admin/backup.h"

#include "data/connection.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/schema.h"
#include "tools/kv-admin/admin/shop_init.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

namespace kv::admin {

namespace {

using S = QString;

// One line per backup taken, the time first.
QString backup_record(const QString& dataDir)
{
    return QDir(dataDir).filePath(S("logs/backups.txt"));
}

void record_backup(const QString& dataDir, const QString& file)
{
    // The logs folder is made on first use. If the record cannot be opened, the backup stands and
    // no line is written.
    QDir(dataDir).mkpath(S("logs"));
    QFile record(backup_record(dataDir));
    if (record.open(QIODevice::Append | QIODevice::Text))
        record.write((QDateTime::currentDateTime().toString(Qt::ISODate) + u' ' + QFileInfo(file).absoluteFilePath() +
                      u'\n').toUtf8());
}

void require_new_file(const QString& file)
{
    // This is checked before anything is written, so an existing file is never touched.
    if (QFileInfo::exists(file))
        throw AdminError(S("\"%1\" já existe: escolha outro nome, um backup não sobrescreve outro.").arg(file));
}

void run_tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The tool's error output goes straight to ours, so its own messages reach the administrator.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw AdminError(S("Não foi possível executar %1: instale o cliente do PostgreSQL.").arg(program));
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw AdminError(S("%1 falhou (código %2).").arg(program).arg(process.exitCode()));
}

// Each connection to a database in write-ahead-log mode holds a shared lock
// on one byte of its shared-memory file for as long as it is open. Asked as
// an open-file-description lock, the answer counts this process's own
// connections too.
bool shared_memory_locked_by_others(const QString& shmFile)
{
    const int fd = ::open(QFile::encodeName(shmFile).constData(), O_RDWR);
    // When the file cannot be opened, for instance because it does not exist, the data are
    // reported as not locked.
    if (fd < 0)
        return false;
    constexpr off_t kDeadManSwitchByte = 128;
    struct flock probe {};
    // Open-file-description locks require l_pid to be 0. Probing with a write lock makes any other
    // lock on that byte conflict and be reported.
    probe.l_pid = 0;
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kDeadManSwitchByte;
    probe.l_len = 1;
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

void check_sound_shop(const QString& file)
{
    data::SqliteOptions options;
    options.mustExist = true;
    data::Connection db = data::Connection::open_sqlite(file, options);
    // SQLite's integrity_check answers "ok" or a description of the problems, and that description
    // goes into the message.
    const QString integrity = db.scalar(S("pragma integrity_check")).toString();
    if (integrity != u"ok")
        throw AdminError(S("\"%1\" está danificado (%2): nada foi restaurado.").arg(file, integrity));
    const qsizetype expected = qsizetype(tables_of(data::Store::Shared).size());
    // The number of shared-store tables found must equal the number expected; fewer means the file
    // is some other database.
    if (existing_tables(db, data::Store::Shared).size() != expected)
        throw AdminError(S("\"%1\" não é um backup de dados da loja: nada foi restaurado.").arg(file));
}

} // namespace

void backup_shop_dir(const QString& dataDir, const QString& file)
{
    require_new_file(file);
    {
        data::Connection shop = open_shop_dir(dataDir);
        // One read transaction: a closing that has not committed is absent,
        // one that has is whole.
        shop.exec(S("VACUUM INTO ?"), {QFileInfo(file).absoluteFilePath()});
    }
    // Read and write for the owner only, because the copy holds all the shop's data.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    record_backup(dataDir, file);
}

void backup_shop_postgres(const QString& conninfo, const QString& file)
{
    require_new_file(file);
    // pg_restore reads the custom format. The conninfo goes in as --dbname, which pg_dump accepts
    // as a connection string.
    run_tool(S("pg_dump"), {S("--format=custom"), S("--no-owner"), S("--file"), file, S("--dbname"), conninfo});
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool shop_dir_in_use(const QString& dataDir)
{
    return shared_memory_locked_by_others(shop_database_file(dataDir) + S("-shm"));
}

QString restore_shop_dir(const QString& dataDir, const QString& file)
{
    if (!QFileInfo(file).isFile())
        throw AdminError(S("Backup não encontrado: %1").arg(file));
    // The backup is checked before the folder, so a bad file is reported even while the shop is
    // open.
    check_sound_shop(file);
    if (shop_dir_in_use(dataDir))
        throw AdminError(S("Os dados da loja estão abertos (um terminal ou outro programa): feche-os antes de "
                           "restaurar."));
    const QString current = shop_database_file(dataDir);
    const QString incoming = current + S(".restaurando");
    // QFile::copy does not overwrite, so a leftover from an earlier attempt is removed first.
    QFile::remove(incoming);
    if (!QFile::copy(file, incoming))
        throw AdminError(S("Não foi possível copiar \"%1\" para a pasta de dados.").arg(file));
    QFile::setPermissions(incoming, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString kept;
    if (QFileInfo::exists(current)) {
        // A timestamp down to milliseconds keeps the files of successive restores apart. The
        // database file, its -wal and its -shm all take the same new stem.
        kept = current + S(".antes-de-") + QDateTime::currentDateTime().toString(S("yyyyMMdd-HHmmsszzz"));
        // The log goes with the file it belongs to.
        for (const QString& suffix : {S(""), S("-wal"), S("-shm")})
            if (QFileInfo::exists(current + suffix) && !QFile::rename(current + suffix, kept + suffix))
                throw AdminError(S("Não foi possível pôr de lado \"%1\".").arg(current + suffix));
    }
    // The backup was copied into the data folder first, so this last step is a rename within that
    // folder.
    if (!QFile::rename(incoming, current))
        throw AdminError(S("Não foi possível pôr o backup no lugar de \"%1\".").arg(current));
    return kept;
}

void restore_shop_postgres(const QString& conninfo, const QString& file)
{
    if (!QFileInfo(file).isFile())
        throw AdminError(S("Backup não encontrado: %1").arg(file));
    {
        // It is opened in its own block so it is closed again before pg_restore starts.
        data::Connection shop = data::Connection::open_postgres(conninfo);
        // Counts the sessions on the same database other than this one.
        const int others = shop.scalar(S("select count(*) from pg_stat_activity where datname=current_database() "
                                         "and pid<>pg_backend_pid()")).toInt();
        if (others > 0)
            throw AdminError(S("%1 outra(s) conexão(ões) usam o banco da loja (terminais?): feche-as antes de "
                               "restaurar.").arg(others));
    }
    // --clean --if-exists drops existing objects first without failing on absent ones.
    // --single-transaction applies the restore wholly or not at all.
    run_tool(S("pg_restore"), {S("--clean"), S("--if-exists"), S("--no-owner"), S("--single-transaction"),
                               S("--dbname"), conninfo, file});
}

std::optional<QDateTime> last_backup(const QString& dataDir)
{
    QFile record(backup_record(dataDir));
    if (!record.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    std::optional<QDateTime> newest;
    while (!record.atEnd()) {
        const QDateTime when =
            QDateTime::fromString(QString::fromUtf8(record.readLine()).section(u' ', 0, 0), Qt::ISODate);
        // Unreadable lines are skipped and the greatest time wins, so the lines need not be in
        // order.
        if (when.isValid() && (!newest || when > *newest))
            newest = when;
    }
    return newest;
}

} // namespace kv::admin
