/*
 * Runs one kv-admin command from its words. run_command picks the command by the first word and
 * hands it the rest. Each command parses the rest against the options it allows and checks it. It
 * then creates a shop, a terminal folder or a demonstration shop, or imports products from a CSV
 * file. Errors rise as exceptions to run_command, which prints them: a usage error also prints the
 * usage and gives exit status 2, any other caught error gives 1, and success gives 0.
 */
#include "tools/kv-admin/admin/cli.h"

#include "data/connection.h"
#include "data/db_error.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/demo_shop.h"
#include "tools/kv-admin/admin/product_import.h"
#include "tools/kv-admin/admin/progress_reporter.h"
#include "tools/kv-admin/admin/shop_init.h"
#include "tools/kv-admin/admin/terminal_init.h"

#include <QDate>
#include <QFile>
#include <QMap>

#include <optional>

namespace kv::admin {

namespace {

// Only wrong words throw this; run_command answers it with the usage text.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// "--name value" options, "--force", and plain arguments.
struct Arguments {
    QMap<QString, QString> options;
    // Set by --force in any position and for every command, because parse checks it before the
    // allowed options.
    bool force = false;
    QStringList plain;

    std::optional<QString> option(const QString& name) const
    {
        const auto it = options.find(name);
        return it == options.end() ? std::nullopt : std::optional<QString>(*it);
    }
    // An option present with an empty value is refused here as missing: --dir "" gives "Falta
    // --dir.".
    QString required(const QString& name) const
    {
        const auto value = option(name);
        if (!value || value->isEmpty())
            throw UsageError(QStringLiteral("Falta %1.").arg(name));
        return *value;
    }
};

Arguments parse(const QStringList& words, const QStringList& allowed)
{
    Arguments args;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word == u"--force") {
            args.force = true;
        } else if (word.startsWith(u"--")) {
            if (!allowed.contains(word))
                throw UsageError(QStringLiteral("Opção desconhecida: %1").arg(word));
            // An option given as the last word has no value to take.
            if (i + 1 >= words.size())
                throw UsageError(QStringLiteral("Falta o valor de %1.").arg(word));
            if (args.options.contains(word))
                throw UsageError(QStringLiteral("%1 foi dado duas vezes.").arg(word));
            // ++i consumes the value, so a value beginning with "--" is taken as the value, not as
            // an option.
            args.options.insert(word, words[++i]);
        } else {
            args.plain << word;
        }
    }
    return args;
}

void require_no_plain(const Arguments& args)
{
    if (!args.plain.isEmpty())
        throw UsageError(QStringLiteral("Argumento inesperado: %1").arg(args.plain.front()));
}

// A password in the arguments is visible to every user of the computer in the
// process list: libpq takes it from PGPASSWORD or ~/.pgpass instead.
QString postgres_conninfo(const Arguments& args)
{
    const QString conninfo = args.required(QStringLiteral("--postgres"));
    // The conninfo is parsed only to find a password.
    if (!data::parse_conninfo(conninfo).password.isEmpty())
        throw UsageError(QStringLiteral("A senha não vai em --postgres: a linha de comando fica visível a todos os "
                                        "usuários do computador. Use a variável PGPASSWORD ou ~/.pgpass (e, em init-terminal, "
                                        "--postgres-password-file ARQUIVO)."));
    return conninfo;
}

// The password a terminal is to keep in its own settings comes from a file
// (its first line), written into the conninfo as a quoted value.
QString with_password_from_file(const QString& conninfo, const QString& passwordFile)
{
    QFile file(passwordFile);
    if (!file.open(QIODevice::ReadOnly))
        throw AdminError(QStringLiteral("Não foi possível ler \"%1\": %2").arg(file.fileName(), file.errorString()));
    // Only the first line counts. Its line ending is removed, CR included, so a file saved with
    // CRLF endings works too.
    QString password = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    password.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    // The value is quoted, so spaces in the password stay inside it.
    return conninfo + QStringLiteral(" password='") + password + QLatin1Char('\'');
}

// Exactly one of --dir and --postgres.
void require_one_shop(const Arguments& args, const QString& dirOption)
{
    // Both given or both absent make the two has_value results equal, which is the error.
    if (args.option(dirOption).has_value() == args.option(QStringLiteral("--postgres")).has_value())
        throw UsageError(QStringLiteral("Indique %1 ou --postgres (um dos dois).").arg(dirOption));
}

int init_shop(const QStringList& words, QTextStream& out)
{
    const Arguments args = parse(words, {QStringLiteral("--dir"), QStringLiteral("--postgres")});
    // The checks run in this order, so plain words are reported before a missing shop.
    require_no_plain(args);
    require_one_shop(args, QStringLiteral("--dir"));
    if (const auto dir = args.option(QStringLiteral("--dir"))) {
        // --force is handed down; the usage text says it drops existing tables and creates them
        // again.
        init_shop_dir(*dir, args.force);
        out << QStringLiteral("Dados da loja criados em %1.\n").arg(shop_database_file(*dir));
    } else {
        init_shop_postgres(postgres_conninfo(args), args.force);
        out << QStringLiteral("Tabelas da loja criadas no servidor PostgreSQL.\n");
    }
    return 0;
}

int init_terminal_command(const QStringList& words, QTextStream& out)
{
    const Arguments args =
        parse(words, {QStringLiteral("--dir"), QStringLiteral("--shop-dir"), QStringLiteral("--postgres"),
                      QStringLiteral("--postgres-password-file")});
    require_no_plain(args);
    // Here the SQLite choice is --shop-dir, while --dir names the terminal's own folder and is
    // always required.
    require_one_shop(args, QStringLiteral("--shop-dir"));
    const QString dir = args.required(QStringLiteral("--dir"));
    ShopLocation shop;
    shop.data_dir = args.option(QStringLiteral("--shop-dir"));
    if (args.option(QStringLiteral("--postgres-password-file")) && !args.option(QStringLiteral("--postgres")))
        throw UsageError(QStringLiteral("--postgres-password-file só vale com --postgres."));
    if (args.option(QStringLiteral("--postgres"))) {
        const auto passwordFile = args.option(QStringLiteral("--postgres-password-file"));
        // postgres_conninfo runs first, so a password inside --postgres is refused even when a
        // file supplies one.
        shop.conninfo = passwordFile ? with_password_from_file(postgres_conninfo(args), *passwordFile)
                                     : postgres_conninfo(args);
    }
    init_terminal(dir, shop, args.force);
    out << QStringLiteral("Pasta do terminal criada em %1.\n").arg(dir);
    return 0;
}

int demo(const QStringList& words, QTextStream& out, QTextStream& err)
{
    const Arguments args = parse(words, {QStringLiteral("--dir"), QStringLiteral("--products")});
    require_no_plain(args);
    DemoOptions options;
    options.today = QDate::currentDate();
    if (const auto count = args.option(QStringLiteral("--products"))) {
        bool ok = false;
        // toInt fails on text such as "10x" or an empty value. Negatives are refused too, while 0
        // is accepted.
        options.generatedProducts = count->toInt(&ok);
        if (!ok || options.generatedProducts < 0)
            throw UsageError(QStringLiteral("--products espera um número inteiro não negativo."));
    }
    // --dir is checked after --products, so a bad count is reported first.
    const QString dir = args.required(QStringLiteral("--dir"));
    // Progress goes to the error stream, which keeps the output stream for the final line.
    ProgressReporter progress(err, ProgressReporter::form_for_standard_error());
    create_demo(dir, options, args.force, progress);
    out << QStringLiteral("Loja de demonstração em %1/dados, terminal em %1/terminal.\n").arg(dir);
    return 0;
}

int import_products_command(const QStringList& words, QTextStream& out, QTextStream& err)
{
    const Arguments args = parse(words, {QStringLiteral("--dir"), QStringLiteral("--postgres")});
    require_one_shop(args, QStringLiteral("--dir"));
    if (args.plain.size() != 1)
        throw UsageError(QStringLiteral("Indique um arquivo CSV."));
    const std::optional<QString> dir = args.option(QStringLiteral("--dir"));
    // The conninfo is checked before the CSV file is opened, so a password in --postgres is
    // refused first.
    const QString conninfo = dir ? QString() : postgres_conninfo(args);
    QFile file(args.plain.front());
    if (!file.open(QIODevice::ReadOnly))
        throw AdminError(QStringLiteral("Não foi possível ler \"%1\": %2").arg(file.fileName(), file.errorString()));
    // The whole file is read before any connection is opened.
    const QByteArray bytes = file.readAll();

    // optional lets each branch build the connection in place.
    std::optional<data::Connection> shop;
    if (dir)
        shop.emplace(open_shop_dir(*dir));
    else
        shop.emplace(data::Connection::open_postgres(conninfo));
    ProgressReporter progress(err, ProgressReporter::form_for_standard_error());
    const ImportReport report = import_products(*shop, bytes, progress);
    for (const QString& problem : report.problems)
        err << problem << u'\n';
    // Each problem counts as one ignored line. For example, 10 imported with 2 problems prints "10
    // produto(s) importado(s), 2 linha(s) ignorada(s).", and the status stays 0 even with
    // problems.
    out << QStringLiteral("%1 produto(s) importado(s), %2 linha(s) ignorada(s).\n")
               .arg(report.imported)
               .arg(report.problems.size());
    return 0;
}

} // namespace

QString usage_text()
{
    return QStringLiteral(
        "Uso:\n"
        "  kv-admin init-shop (--dir PASTA | --postgres CONNINFO) [--force]\n"
        "      cria as tabelas da loja (SQLite em PASTA/dados.db, ou no servidor PostgreSQL)\n"
        "  kv-admin init-terminal --dir PASTA (--shop-dir PASTA_DADOS | --postgres CONNINFO\n"
        "                        [--postgres-password-file ARQUIVO]) [--force]\n"
        "      cria a pasta de um terminal apontando para a loja (com a senha do servidor do ARQUIVO)\n"
        "  kv-admin demo --dir PASTA [--products N] [--force]\n"
        "      loja de demonstração em PASTA/dados, terminal de caixa em PASTA/terminal e de pré-venda em\n"
        "      PASTA/prevenda\n"
        "      (operadores GERENTE/1234, MARIA/1111, JOAO/2222)\n"
        "  kv-admin import-products (--dir PASTA_DADOS | --postgres CONNINFO) ARQUIVO.csv\n"
        "      importa produtos; o cabeçalho nomeia colunas da tabela produtos\n"
        "\n"
        "--force apaga e recria tabelas que já existem. CONNINFO: \"host=... port=... dbname=... user=...\", sem a\n"
        "senha: ela vem de PGPASSWORD ou ~/.pgpass.\n");
}

int run_command(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Only the first word is looked at. No words at all print the usage to the error stream with
    // status 2, while --help or -h print it to the output with status 0.
    if (arguments.isEmpty() || arguments.front() == u"--help" || arguments.front() == u"-h") {
        (arguments.isEmpty() ? err : out) << usage_text();
        return arguments.isEmpty() ? 2 : 0;
    }
    const QString command = arguments.front();
    const QStringList rest = arguments.mid(1);
    try {
        if (command == u"init-shop")
            return init_shop(rest, out);
        if (command == u"init-terminal")
            return init_terminal_command(rest, out);
        if (command == u"demo")
            return demo(rest, out, err);
        if (command == u"import-products")
            return import_products_command(rest, out, err);
        // An unknown command is a usage error, so the usage follows its message.
        throw UsageError(QStringLiteral("Comando desconhecido: %1").arg(command));
    } catch (const UsageError& e) {
        // This UsageError keeps its text only in what(), so the text is turned back from
        // std::string here.
        err << QString::fromStdString(e.what()) << u"\n\n" << usage_text();
        return 2;
    } catch (const AdminError& e) {
        // AdminError and DbError messages are printed alone, without the usage, and fall through
        // to status 1.
        err << e.message() << u'\n';
    } catch (const data::DbError& e) {
        err << QStringLiteral("Erro do banco de dados: ") << e.message() << u'\n';
    } catch (const std::exception& e) {
        // This handler is caught last because AdminError and UsageError derive from
        // std::runtime_error. Catching std::exception earlier would take them first and lose
        // status 2 for usage errors.
        err << QString::fromStdString(e.what()) << u'\n';
    }
    return 1;
}

} // namespace kv::admin
