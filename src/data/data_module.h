#pragma once

#include "data/connection.h"
#include "platform/data_folder_files.h"

#include <QString>

#include <memory>
#include <stdexcept>

namespace kv::data {

// Start-up could not reach the terminal's or the shop's data. message() is a
// fixed sentence for the operator; detail() names the file, the setting or
// the engine's answer. Neither ever holds the database password.
class DataModuleError : public std::runtime_error {
public:
    DataModuleError(QString message, QString detail = {});

    const QString& message() const { return message_; }
    const QString& detail() const { return detail_; }

private:
    QString message_;
    QString detail_;
};

// Where the shop's data lives when `path`.`dados` is empty.
inline const QString kPastaDadosPadrao = QStringLiteral("c:\\norvex\\ql77-r\\dados");

// The data half of the main data module: the terminal folder with its
// local.db, and the shop's data, opened as `path` says. Local mode: dados.db
// (SQLite, write-ahead log) in the data folder. Remote mode: the PostgreSQL
// server named by `path`.
class DataModule {
public:
    // Creates "temp" and "dez_log" in the terminal folder when missing, then
    // opens both databases. Throws DataModuleError.
    explicit DataModule(const QString& terminal_folder);

    Connection& local() { return *local_; }
    Connection& shared() { return *shared_; }

    bool local_mode() const { return localMode_; }
    const QString& terminal_folder() const { return terminalFolder_; }
    QString temp_folder() const;
    QString log_folder() const;

    // The data folder: `path`.`dados` as stored in remote mode (a folder of
    // the server machine), the folder of dados.db in local mode, the default
    // when the setting is empty.
    const QString& pasta_dados() const { return pastaDados_; }

    // The files beside the shop's data: this machine's folder in local mode;
    // in remote mode they are the server's, and reached only through its
    // file service.
    platform::DataFolderFiles& arquivos_dados() { return *arquivosDados_; }

    // Whether a folder of the data exists, tested on this machine: the
    // answer for local mode. In remote mode the folders live on the server
    // and are asked of the file service instead.
    static bool pasta_existe(const QString& folder);

private:
    void open_shop_folder(const QString& dados);
    void open_shop_server(const Row& path);

    QString terminalFolder_;
    std::unique_ptr<Connection> local_;
    std::unique_ptr<Connection> shared_;
    bool localMode_ = false;
    QString pastaDados_;
    std::unique_ptr<platform::DataFolderFiles> arquivosDados_;
};

// A folder as the settings store it, with either separator, in local form.
QString local_folder(const QString& stored);

// Opens the terminal folder's local.db, which must exist.
Connection open_terminal_database(const QString& localFile);

} // namespace kv::data
