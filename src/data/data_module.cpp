/*
 * Opens the two databases a terminal needs at start-up and turns every failure into a
 * DataModuleError for the operator. The constructor first fixes the terminal folder as an absolute
 * path and creates its work folders. It then opens local.db and reads the `path` table, whose row
 * decides the mode. Local mode resolves the data folder and opens dados.db there; remote mode
 * builds PostgreSQL parameters from the same row and connects. Engine errors are caught at each
 * step and rethrown with a fixed sentence, keeping only the engine's message as detail.
 */
#include "data/data_module.h"

#include "platform/local_data_folder_files.h"
#include "platform/remote_data_folder_files.h"

#include "data/db_error.h"
#include "data/server_link.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv::data {
namespace {

void make_folder(const QString& folder)
{
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be created
    // throws.
    if (!QDir().mkpath(folder))
        throw DataModuleError(QStringLiteral("Não foi possível criar a pasta !"), folder);
}

// An empty setting means the PostgreSQL default; " 5433 " gives 5433, while "abc", "0" or "70000"
// throw with the raw stored text as detail.
int serverPort(const QString& stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return 5432;
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw DataModuleError(QStringLiteral("A porta do servidor de banco de dados é inválida !"),
                              QStringLiteral("portabanco: ") + stored);
    return port;
}

// The database holds passwords (and, for the shop, the CSC): readable by its
// owner only, whatever mode it was created with, and so are the engine's
// companion files, which hold recent pages of it.
void protect_database_file(const QString& file, const QString& message)
{
    // The main file is always changed, so a missing one throws; the -wal and -shm files are
    // changed only when they are present.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString part = file + suffix;
        if (!suffix.isEmpty() && !QFileInfo::exists(part))
            continue;
        if (!QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw DataModuleError(message, part);
    }
}

} // namespace

// what() joins both parts: message "X" with detail "/a/b" gives "X (/a/b)", and an empty detail
// gives the message alone.
DataModuleError::DataModuleError(QString message, QString detail)
    : std::runtime_error((detail.isEmpty() ? message : message + QStringLiteral(" (") + detail + QLatin1Char(')'))
                             .toStdString()),
      message_(std::move(message)),
      detail_(std::move(detail))
{
}

QString local_folder(const QString& stored)
{
    // Backslashes are turned into slashes by hand as well, so a Windows-style setting works on any
    // system; "c:\norvex\dados\" becomes "c:/norvex/dados".
    return QDir::cleanPath(QDir::fromNativeSeparators(QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'))));
}

DataModule::DataModule(const QString& terminal_folder)
    : terminalFolder_(QFileInfo(terminal_folder).absoluteFilePath())
{
    if (!QFileInfo(terminalFolder_).isDir())
        throw DataModuleError(QStringLiteral("A pasta do terminal não existe !"), terminalFolder_);
    // Created before local.db is looked for, so a start that fails later still leaves these two
    // folders in place.
    make_folder(temp_folder());
    make_folder(log_folder());

    const QString localFile = QDir(terminalFolder_).filePath(QStringLiteral("local.db"));
    if (!QFileInfo(localFile).isFile())
        throw DataModuleError(QStringLiteral("O banco de dados do terminal não foi encontrado !"), localFile);
    protect_database_file(localFile, QStringLiteral("Não foi possível proteger o banco de dados do terminal !"));
    try {
        local_ = std::make_unique<Connection>(open_terminal_database(localFile));
    } catch (const DbError& error) {
        throw DataModuleError(QStringLiteral("Não foi possível abrir o banco de dados do terminal !"),
                              error.engine_message());
    }

    // An empty table gives no row rather than an error; it is refused just below.
    std::optional<Row> path;
    try {
        path = local_->query_row(QStringLiteral("select * from path"));
    } catch (const DbError& error) {
        throw DataModuleError(QStringLiteral("Não foi possível ler a configuração do terminal (tabela path) !"),
                              error.engine_message());
    }
    if (!path)
        throw DataModuleError(QStringLiteral("A configuração do terminal (tabela path) está vazia !"));

    localMode_ = path->toBool(QStringLiteral("local"));
    const QString dados = path->toString(QStringLiteral("dados")).trimmed();
    if (localMode_) {
        // A relative setting is resolved against the terminal folder inside open_shop_folder.
        open_shop_folder(dados.isEmpty() ? kPastaDadosPadrao : dados);
    } else {
        // Kept exactly as stored and not resolved here, because in this mode it names a folder on
        // the server machine.
        pastaDados_ = dados.isEmpty() ? kPastaDadosPadrao : dados;
        // The file service runs beside the database server, on the machine
        // `hostserver` names.
        arquivosDados_ = std::make_unique<platform::RemoteDataFolderFiles>(
            pastaDados_, platform::file_service_address(path->toString(QStringLiteral("hostserver")).trimmed()));
        open_shop_server(*path);
    }
}

QString DataModule::temp_folder() const
{
    return QDir(terminalFolder_).filePath(QStringLiteral("temp"));
}

QString DataModule::log_folder() const
{
    return QDir(terminalFolder_).filePath(QStringLiteral("dez_log"));
}

bool DataModule::pasta_existe(const QString& folder)
{
    return QFileInfo(local_folder(folder)).isDir();
}

void DataModule::open_shop_folder(const QString& dados)
{
    // A relative setting is taken from the terminal folder, the working
    // directory the terminal runs in.
    const QString folder = QDir(terminalFolder_).absoluteFilePath(local_folder(dados));
    if (!QFileInfo(folder).isDir())
        throw DataModuleError(QStringLiteral("A pasta de dados não existe no servidor !"), folder);
    const QString file = QDir(folder).filePath(QStringLiteral("dados.db"));
    if (!QFileInfo(file).isFile())
        throw DataModuleError(QStringLiteral("O banco de dados da loja não foi encontrado na pasta de dados !"), file);
    protect_database_file(file, QStringLiteral("Não foi possível proteger o banco de dados da loja !"));
    SqliteOptions options;
    options.writeAheadLog = true;
    try {
        shared_ = std::make_unique<Connection>(Connection::open_sqlite(file, options));
    } catch (const DbError& error) {
        throw DataModuleError(QStringLiteral("Não foi possível abrir o banco de dados da loja !"),
                              error.engine_message());
    }
    // Set only once dados.db is open, and to the resolved absolute folder rather than the raw
    // setting.
    pastaDados_ = folder;
    arquivosDados_ = std::make_unique<platform::LocalDataFolderFiles>(folder);
    // A failure to create this folder after a successful open still aborts start-up.
    make_folder(QDir(folder).filePath(QStringLiteral("comprovantes_tef")));
}

void DataModule::open_shop_server(const Row& path)
{
    PostgresParams params;
    // ipserver takes precedence; hostserver is the fallback, and at least one of the two is
    // required.
    params.host = path.toString(QStringLiteral("ipserver")).trimmed();
    if (params.host.isEmpty())
        params.host = path.toString(QStringLiteral("hostserver")).trimmed();
    if (params.host.isEmpty())
        throw DataModuleError(QStringLiteral("O endereço do servidor de banco de dados não está configurado !"),
                              QStringLiteral("ipserver, hostserver"));
    params.database = path.toString(QStringLiteral("banco")).trimmed();
    if (params.database.isEmpty())
        throw DataModuleError(QStringLiteral("O banco de dados do servidor não está configurado !"),
                              QStringLiteral("banco"));
    params.port = serverPort(path.toString(QStringLiteral("portabanco")));
    params.user = path.toString(QStringLiteral("user")).trimmed();
    // Not trimmed: blanks may be part of the password.
    params.password = path.toString(QStringLiteral("pw"));
    try {
        // Only the extra keywords of the stored conninfo are kept; host, port, user, password and
        // database come from their own columns.
        params.options = parse_conninfo(path.toString(QStringLiteral("KV_conexao_banco"))).options;
    } catch (const DbError& error) {
        throw DataModuleError(QStringLiteral("As opções de conexão ao servidor de banco de dados são inválidas !"),
                              error.engine_message());
    }
    // Runs before any connection is attempted, with the stored CA file setting.
    require_verified_server(params, path.toString(QStringLiteral("KV_ArquivoCA_banco")));
    try {
        shared_ = std::make_unique<Connection>(Connection::open_postgres(params));
    } catch (const DbError& error) {
        throw DataModuleError(QStringLiteral("Não foi possível conectar ao servidor de banco de dados !"),
                              error.engine_message());
    }
}

Connection open_terminal_database(const QString& localFile)
{
    // The sale in progress lives here and must survive a power loss line by
    // line; the write-ahead log syncs once a commit where the rollback journal
    // syncs several times, which keeps storing a line quick.
    SqliteOptions options;
    options.writeAheadLog = true;
    options.syncEveryCommit = true;
    // mustExist keeps its default of true, so a missing local.db is refused here rather than
    // created.
    return Connection::open_sqlite(localFile, options);
}

} // namespace kv::data
