/*
 * Creates a shop's data, records its identity, creates terminal folders and builds demonstration
 * shops. The list from identity_fields() drives the option names, the usage text and the
 * questions, so one list decides all three. gather_identity takes the values from options alone,
 * or on an interactive console asks field by field until accept_field reports no problem.
 * init-shop writes the defaults and the optional identity through a callback handed to the init
 * function for the chosen storage.
 */
#include "tools/kv-admin/admin/commands.h"

#include "data/data_module.h"
#include "data/transaction.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/demo_shop.h"
#include "tools/kv-admin/admin/progress_reporter.h"
#include "tools/kv-admin/admin/shop_defaults.h"
#include "tools/kv-admin/admin/shop_identity.h"
#include "tools/kv-admin/admin/shop_init.h"
#include "tools/kv-admin/admin/terminal_init.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv::admin {

namespace {

using S = QString;

// A field named cnpj becomes the option --cnpj. shop_commands adds these options to those accepted
// by init-shop and shop-identity.
QStringList identity_options()
{
    QStringList options;
    for (const IdentityField& field : identity_fields())
        options << S("--") + field.name;
    return options;
}

QString identity_usage()
{
    QString text;
    for (const IdentityField& field : identity_fields())
        text += S("          --%1 %2%3\n").arg(field.name, field.label, field.required ? S() : S(" (opcional)"));
    return text;
}

bool any_identity_option(const Arguments& args)
{
    for (const IdentityField& field : identity_fields())
        if (args.option(S("--") + field.name))
            return true;
    return false;
}

// The identity from the options; on a terminal what is missing or wrong is
// asked for, field by field, until it is right. Without a terminal every
// problem is reported at once, before anything is written.
ShopIdentity gather_identity(const Arguments& args, Io& io)
{
    ShopIdentity identity;
    // Every option is copied in first, with absent ones as empty strings. accept_field receives
    // this map, so while one field is asked, every value given as an option is already there.
    for (const IdentityField& field : identity_fields())
        identity.insert(field.name, args.option(S("--") + field.name).value_or(S()));
    if (!io.in.interactive()) {
        if (const QStringList problems = identity_problems(identity); !problems.isEmpty())
            throw UsageError(problems.join(u'\n'));
        return identity;
    }
    for (const IdentityField& field : identity_fields()) {
        std::optional<QString> typed = args.option(S("--") + field.name);
        while (true) {
            // An option value is checked like a typed answer, and the question is asked only when
            // the value is absent or rejected. After a rejection the problem is printed and the
            // question repeated, so the loop ends only on an accepted value or at end of input.
            if (typed) {
                const FieldValue accepted = accept_field(field, *typed, identity);
                if (accepted.problem.isEmpty())
                    break;
                io.err << accepted.problem << u'\n';
            }
            // The prompt has no newline, so it is flushed to the error stream before read_line
            // waits; standard output stays free for results.
            io.err << field.label << (field.required ? S(": ") : S(" (Enter deixa em branco): "));
            io.err.flush();
            typed = io.in.read_line();
            // read_line gives an empty optional when input ends. Nothing is written before
            // gather_identity returns, so stopping here leaves the shop untouched.
            if (!typed)
                throw AdminError(S("Entrada encerrada antes do fim: nada foi gravado."));
        }
        identity.insert(field.name, *typed);
    }
    return identity;
}

int init_shop(const Arguments& args, Io& io)
{
    args.require_no_plain();
    require_one_shop(args, S("--dir"));
    std::optional<ShopIdentity> identity;
    // The identity is gathered before anything is created, so a rejected or abandoned identity
    // leaves no half-made shop. It is skipped only when no identity option is given and the
    // console is not interactive, as in a script.
    if (any_identity_option(args) || io.in.interactive())
        identity = gather_identity(args, io);
    // The init function calls fill with the new connection. identity is captured by reference and
    // is read only inside fill.
    const auto fill = [&](data::Connection& shop) {
        fill_new_shop(shop);
        if (identity)
            write_shop_identity(shop, *identity);
    };
    if (const auto dir = args.option(S("--dir"))) {
        init_shop_dir(*dir, args.flag(S("--force")), fill);
        // For a folder, the message names the database file rather than the folder.
        io.out << S("Dados da loja criados em %1.\n").arg(shop_database_file(*dir));
    } else {
        init_shop_postgres(postgres_conninfo(args), args.flag(S("--force")), fill);
        io.out << S("Tabelas da loja criadas no servidor PostgreSQL.\n");
    }
    io.out << S("Formas de pagamento, códigos de acesso e o consumidor (cliente 1) gravados.\n");
    // A shop without an identity is still created, and the message points to shop-identity to
    // finish it.
    if (!identity)
        io.out << S("A identidade da loja (CNPJ, razão social, endereço, IE) falta: informe-a com "
                    "kv-admin shop-identity.\n");
    io.out << S("Próximo passo: kv-admin operator add, para o primeiro operador.\n");
    return 0;
}

int shop_identity(const Arguments& args, Io& io)
{
    args.require_no_plain();
    require_one_shop(args, S("--dir"));
    const ShopIdentity identity = gather_identity(args, io);
    data::Connection shop = open_shop(args);
    // The identity is written inside one immediate transaction, and commit is reached only after
    // write_shop_identity returns without throwing.
    data::Transaction transaction(shop, data::Transaction::Mode::Immediate);
    write_shop_identity(shop, identity);
    transaction.commit();
    io.out << S("Identidade da loja gravada.\n");
    return 0;
}

// The password a terminal is to keep in its own settings comes from a file
// (its first line), written into the conninfo as a quoted value.
QString with_password_from_file(const QString& conninfo, const QString& passwordFile)
{
    QFile file(passwordFile);
    if (!file.open(QIODevice::ReadOnly))
        throw AdminError(S("Não foi possível ler \"%1\": %2").arg(file.fileName(), file.errorString()));
    // Only the first line of the file is used, with line endings removed, so a file ending in CRLF
    // gives the same password as one ending in LF.
    QString password = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    // Backslashes are doubled before quotes are escaped; in the other order, the backslash added
    // for each quote would be doubled too. Example: a'b\c becomes a\'b\\c.
    password.replace(QLatin1Char('\\'), S("\\\\")).replace(QLatin1Char('\''), S("\\'"));
    // The quoted password goes after everything taken from --postgres.
    return conninfo + S(" password='") + password + QLatin1Char('\'');
}

int init_terminal_command(const Arguments& args, Io& io)
{
    args.require_no_plain();
    require_one_shop(args, S("--shop-dir"));
    const QString dir = args.required(S("--dir"));
    ShopLocation shop;
    shop.data_dir = args.option(S("--shop-dir"));
    // A password file without --postgres is refused instead of being ignored.
    if (args.option(S("--postgres-password-file")) && !args.option(S("--postgres")))
        throw UsageError(S("--postgres-password-file só vale com --postgres."));
    if (args.option(S("--postgres"))) {
        const auto passwordFile = args.option(S("--postgres-password-file"));
        shop.conninfo = passwordFile ? with_password_from_file(postgres_conninfo(args), *passwordFile)
                                     : postgres_conninfo(args);
    }
    init_terminal(dir, shop, args.flag(S("--force")));
    io.out << S("Pasta do terminal criada em %1.\n").arg(dir);
    return 0;
}

// Returns fallback when the option is absent. Otherwise the text must parse as an int of at least
// lowest: "3x" fails toInt, and --terminals 0 is refused because its lowest is 1.
int positive_count(const Arguments& args, const QString& option, int fallback, int lowest)
{
    const auto text = args.option(option);
    if (!text)
        return fallback;
    bool ok = false;
    const int count = text->toInt(&ok);
    if (!ok || count < lowest)
        throw UsageError(S("%1 espera um número inteiro a partir de %2.").arg(option).arg(lowest));
    return count;
}

int demo(const Arguments& args, Io& io)
{
    args.require_no_plain();
    DemoOptions options;
    options.today = QDate::currentDate();
    // --products defaults to 0 and accepts 0.
    options.generatedProducts = positive_count(args, S("--products"), 0, 0);
    const QString dir = args.required(S("--dir"));
    ProgressReporter progress(io.err, ProgressReporter::form_for_standard_error());
    // Only the server variant reads --terminals, so without --postgres the option is refused.
    if (!args.option(S("--postgres"))) {
        if (args.option(S("--terminals")))
            throw UsageError(S("--terminals só vale com --postgres."));
        create_demo(dir, options, args.flag(S("--force")), progress);
        io.out << S("Loja de demonstração em %1/dados, terminal em %1/terminal.\n").arg(dir);
        return 0;
    }
    // Defaults to 3 terminals, with 1 as the minimum.
    const int terminals = positive_count(args, S("--terminals"), 3, 1);
    create_postgres_demo(dir, postgres_conninfo(args), terminals, options, args.flag(S("--force")), progress);
    // The absolute path is printed, so the server command below works from any directory.
    const QString served = QFileInfo(QDir(dir).filePath(S("dados"))).absoluteFilePath();
    // %1 is used for both caixa paths, %2 gives the last terminal number, and %4 fills the quoted
    // --name with data::kPastaDadosPadrao.
    io.out << S("Loja de demonstração no servidor PostgreSQL; caixas em %1/caixa1 a caixa%2.\n"
                "Sirva a pasta de dados (em outro terminal):\n"
                "  kv-fileserver --root %3 --name '%4' --allow 127.0.0.1 --listen 127.0.0.1 --terminal-port 8080\n"
                "e abra cada caixa com o seu nome de computador:\n"
                "  cd %1/caixa1 && KV_COMPUTER_NAME=CAIXA1 KV_PORTA_SERVIDOR_COMANDOS=8080 voridu\n")
                  .arg(dir)
                  .arg(terminals)
                  .arg(served, data::kPastaDadosPadrao);
    return 0;
}

} // namespace

QList<Command> shop_commands()
{
    const QStringList shop = {S("--dir"), S("--postgres")};
    // init-shop, init-terminal and demo list --force in a separate trailing list, and their
    // handlers read it with args.flag rather than args.option.
    return {
        {S("init-shop"),
         S("  kv-admin init-shop (--dir PASTA | --postgres CONNINFO) [--force] [identidade]\n"
           "      cria as tabelas da loja (SQLite em PASTA/dados.db, ou no servidor PostgreSQL) com as formas de\n"
           "      pagamento, os códigos de acesso e o consumidor; a identidade da loja vem das opções abaixo ou é\n"
           "      perguntada num terminal (CNPJ e IE conferidos):\n") + identity_usage(),
         init_shop, shop + identity_options(), {S("--force")}},
        {S("shop-identity"),
         S("  kv-admin shop-identity (--dir PASTA | --postgres CONNINFO) [identidade como em init-shop]\n"
           "      grava ou corrige a identidade da loja\n"),
         shop_identity, shop + identity_options()},
        {S("init-terminal"),
         S("  kv-admin init-terminal --dir PASTA (--shop-dir PASTA_DADOS | --postgres CONNINFO\n"
           "                        [--postgres-password-file ARQUIVO]) [--force]\n"
           "      cria a pasta de um terminal apontando para a loja (com a senha do servidor do ARQUIVO); o\n"
           "      terminal guarda as demais opções de CONNINFO e, sem sslmode, usa TLS conferindo o certificado do\n"
           "      servidor contra a autoridade de sslrootcert=ARQUIVO_CA (sslmode=disable ou require, só por escolha)\n"),
         init_terminal_command,
         {S("--dir"), S("--shop-dir"), S("--postgres"), S("--postgres-password-file")},
         {S("--force")}},
        {S("demo"),
         S("  kv-admin demo --dir PASTA [--postgres CONNINFO [--terminals N]] [--products N] [--force]\n"
           "      loja de demonstração em PASTA/dados, terminal de caixa em PASTA/terminal e de pré-venda em\n"
           "      PASTA/prevenda; com --postgres, a loja no servidor, N caixas (3) em PASTA/caixa1... no modo\n"
           "      remoto e PASTA/dados para o kv-fileserver servir\n"
           "      (operadores GERENTE/1234, MARIA/1111, JOAO/2222)\n"),
         demo, {S("--dir"), S("--products"), S("--postgres"), S("--terminals")}, {S("--force")}},
    };
}

} // namespace kv::admin
