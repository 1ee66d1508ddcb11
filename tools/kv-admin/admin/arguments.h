#pragma once
// The words of one kv-admin command: "--name value" options, flags and
// plain arguments, and the shop they name.

#include "data/connection.h"
#include "tools/kv-admin/admin/console_input.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>
#include <stdexcept>

namespace kv::admin {

// Wrong words: the message and the command's usage are shown, exit status 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct Arguments {
    QMap<QString, QString> options;
    QStringList flags;
    QStringList plain;

    std::optional<QString> option(const QString& name) const;
    // UsageError "Falta --name." when missing or empty.
    QString required(const QString& name) const;
    bool flag(const QString& name) const { return flags.contains(name); }
    void require_no_plain() const;
    // Exactly `count` plain arguments; `what` names them in the message.
    void require_plain(int count, const QString& what) const;
};

// `allowed` options take a value; `allowedFlags` do not.
Arguments parse(const QStringList& words, const QStringList& allowed, const QStringList& allowedFlags = {});

// The conninfo of --postgres, refused when it holds a password: the command
// line is visible to every user of the computer. Without an sslmode of its
// own it asks for TLS with the server's certificate verified.
QString postgres_conninfo(const Arguments& args);

// Exactly one of `dirOption` and --postgres.
void require_one_shop(const Arguments& args, const QString& dirOption);

// The shop named by --dir DADOS or --postgres CONNINFO.
data::Connection open_shop(const Arguments& args);

// What a command reads and writes.
struct Io {
    QTextStream& out;
    QTextStream& err;
    ConsoleInput& in;
};

struct Command {
    QString name;
    QString usage;  // shown by --help and after a usage error
    std::function<int(const Arguments&, Io&)> run;
    QStringList options{};
    QStringList flags{};
};

// A secret from --NAME-file FILE, else from standard input (not echoed on
// a terminal, after the prompt). Never from the command line.
QString read_secret(const Arguments& args, const QString& fileOption, const QString& prompt, Io& io);

} // namespace kv::admin
