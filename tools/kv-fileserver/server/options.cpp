#include "tools/kv-fileserver/server/options.h"

#include <QFile>
#include <QFileInfo>

namespace kv::fileserver {
namespace {

std::optional<int> port_number(const QString& text, int lowest)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < lowest || port > 65535)
        return std::nullopt;
    return port;
}

// Applies one setting; the message when it is not understood.
std::optional<QString> apply(Options& options, const QString& name, const QString& value)
{
    if (name == QLatin1String("root")) {
        options.service.root = value;
    } else if (name == QLatin1String("name")) {
        options.service.served_names.append(value);
    } else if (name == QLatin1String("allow")) {
        options.service.allowed_clients.append(value);
    } else if (name == QLatin1String("listen")) {
        options.listen_address = value;
    } else if (name == QLatin1String("port") || name == QLatin1String("terminal-port")) {
        const std::optional<int> port = port_number(value, name == QLatin1String("port") ? 0 : 1);
        if (!port)
            return QStringLiteral("porta inválida: ") + value;
        (name == QLatin1String("port") ? options.port : options.service.terminal_port) = *port;
    } else {
        return QStringLiteral("opção desconhecida: ") + name;
    }
    return std::nullopt;
}

std::optional<QString> read_configuration(Options& options, const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("não foi possível ler ") + file;
    int number = 0;
    for (const QString& raw : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
        ++number;
        const QString line = raw.section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            return file + QLatin1Char(':') + QString::number(number) + QStringLiteral(": falta \"=\"");
        if (auto error = apply(options, line.left(equals).trimmed(), line.mid(equals + 1).trimmed()))
            return file + QLatin1Char(':') + QString::number(number) + QStringLiteral(": ") + *error;
    }
    return std::nullopt;
}

} // namespace

std::variant<Options, QString> parse_options(const QStringList& arguments)
{
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!argument.startsWith(QLatin1String("--")) || i + 1 >= arguments.size())
            return QStringLiteral("argumento inesperado: ") + argument;
        const QString name = argument.mid(2);
        const QString value = arguments.at(++i);
        const std::optional<QString> error =
            name == QLatin1String("config") ? read_configuration(options, value) : apply(options, name, value);
        if (error)
            return *error;
    }
    if (options.service.root.isEmpty() || !QFileInfo(options.service.root).isDir())
        return QStringLiteral("a pasta de dados (--root) não existe: ") + options.service.root;
    if (options.service.allowed_clients.isEmpty())
        return QStringLiteral("nenhum terminal atendido (--allow)");
    return options;
}

} // namespace kv::fileserver
