#include "tools/kv-admin/admin/cli.h"

#include "data/db_error.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/commands.h"

namespace kv::admin {

namespace {

const QList<Command>& commands()
{
    static const QList<Command> all = [] {
        QList<Command> list = shop_commands();
        list << import_commands() << operator_commands() << fiscal_commands() << check_commands() << backup_commands();
        return list;
    }();
    return all;
}

// The command named by the first word, or by the first two ("operator add").
const Command* find_command(const QStringList& arguments, qsizetype& wordsUsed)
{
    for (const Command& command : commands()) {
        const QStringList name = command.name.split(u' ');
        if (arguments.mid(0, name.size()) == name) {
            wordsUsed = name.size();
            return &command;
        }
    }
    return nullptr;
}

bool asks_for_help(const QStringList& words)
{
    return words.contains(QStringLiteral("--help")) || words.contains(QStringLiteral("-h"));
}

} // namespace

QString usage_text()
{
    QString text = QStringLiteral("Uso:\n");
    for (const Command& command : commands())
        text += command.usage;
    text += QStringLiteral(
        "\n"
        "kv-admin COMANDO --help mostra o uso de um comando. --force apaga e recria tabelas que já existem.\n"
        "CONNINFO: \"host=... port=... dbname=... user=...\", sem a senha: ela vem de PGPASSWORD ou ~/.pgpass.\n"
        "Senhas e o CSC vêm da entrada padrão ou de um arquivo (--...-file), nunca da linha de comando.\n");
    return text;
}

int run_command(const QStringList& arguments, QTextStream& out, QTextStream& err, ConsoleInput& in)
{
    if (arguments.isEmpty() || arguments.front() == u"--help" || arguments.front() == u"-h") {
        (arguments.isEmpty() ? err : out) << usage_text();
        return arguments.isEmpty() ? 2 : 0;
    }
    qsizetype wordsUsed = 0;
    const Command* command = find_command(arguments, wordsUsed);
    if (!command) {
        err << QStringLiteral("Comando desconhecido: %1").arg(arguments.mid(0, 2).join(u' ')) << u"\n\n"
            << usage_text();
        return 2;
    }
    const QStringList rest = arguments.mid(wordsUsed);
    if (asks_for_help(rest)) {
        out << QStringLiteral("Uso:\n") << command->usage;
        return 0;
    }
    Io io{out, err, in};
    try {
        return command->run(parse(rest, command->options, command->flags), io);
    } catch (const UsageError& e) {
        err << QString::fromStdString(e.what()) << QStringLiteral("\n\nUso:\n") << command->usage;
        return 2;
    } catch (const AdminError& e) {
        err << e.message() << u'\n';
    } catch (const data::DbError& e) {
        err << QStringLiteral("Erro do banco de dados: ") << e.message() << u'\n';
    } catch (const std::exception& e) {
        err << QString::fromStdString(e.what()) << u'\n';
    }
    return 1;
}

} // namespace kv::admin
