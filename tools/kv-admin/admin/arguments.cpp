/*
 * Turns a command's words into options, flags and plain arguments, then lets the command check
 * them and reach the shop. parse runs first and rejects only unknown or repeated options and
 * missing values. The required and require helpers enforce each command's own rules, all by
 * throwing UsageError. open_shop picks a SQLite data folder or a PostgreSQL conninfo, and
 * read_secret takes a secret from a file or from standard input.
 */
#include "tools/kv-admin/admin/arguments.h"

#include "tools/kv-admin/admin/shop_init.h"

#include "data/server_link.h"

namespace kv::admin {

std::optional<QString> Arguments::option(const QString& name) const
{
    const auto it = options.find(name);
    // An option given with an empty value counts as present here; only required treats it as
    // missing.
    return it == options.end() ? std::nullopt : std::optional<QString>(*it);
}

QString Arguments::required(const QString& name) const
{
    const auto value = option(name);
    if (!value || value->isEmpty())
        throw UsageError(QStringLiteral("Falta %1.").arg(name));
    return *value;
}

void Arguments::require_no_plain() const
{
    if (!plain.isEmpty())
        throw UsageError(QStringLiteral("Argumento inesperado: %1").arg(plain.front()));
}

void Arguments::require_plain(int count, const QString& what) const
{
    // With count 1, no plain words give "Indique" followed by what. Two plain words give
    // "Argumento inesperado" naming plain[1].
    if (plain.size() < count)
        throw UsageError(QStringLiteral("Indique %1.").arg(what));
    if (plain.size() > count)
        throw UsageError(QStringLiteral("Argumento inesperado: %1").arg(plain[count]));
}

Arguments parse(const QStringList& words, const QStringList& allowed, const QStringList& allowedFlags)
{
    Arguments args;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // Flags are checked before the "--" test, so an allowed flag never swallows the next word
        // as a value.
        if (allowedFlags.contains(word)) {
            args.flags << word;
        } else if (word.startsWith(u"--")) {
            if (!allowed.contains(word))
                throw UsageError(QStringLiteral("Opção desconhecida: %1").arg(word));
            if (i + 1 >= words.size())
                throw UsageError(QStringLiteral("Falta o valor de %1.").arg(word));
            if (args.options.contains(word))
                throw UsageError(QStringLiteral("%1 foi dado duas vezes.").arg(word));
            // ++i consumes the value, so a value starting with "--" is still taken as the value:
            // --dir --x sets --dir to "--x".
            args.options.insert(word, words[++i]);
        } else {
            args.plain << word;
        }
    }
    return args;
}

// A password in the arguments is visible to every user of the computer in the
// process list: libpq takes it from PGPASSWORD or ~/.pgpass instead.
QString postgres_conninfo(const Arguments& args)
{
    const QString conninfo = args.required(QStringLiteral("--postgres"));
    if (!data::parse_conninfo(conninfo).password.isEmpty())
        throw UsageError(QStringLiteral("A senha não vai em --postgres: a linha de comando fica visível a todos os "
                                        "usuários do computador. Use a variável PGPASSWORD ou ~/.pgpass (e, em init-terminal, "
                                        "--postgres-password-file ARQUIVO)."));
    // Plain text, or a server nobody checked, only when the shop says so.
    if (!data::chooses_sslmode(data::parse_conninfo(conninfo)))
        return conninfo + QStringLiteral(" sslmode=verify-full");
    return conninfo;
}

void require_one_shop(const Arguments& args, const QString& dirOption)
{
    // Both given or both absent make the two has_value results equal, which is the error.
    if (args.option(dirOption).has_value() == args.option(QStringLiteral("--postgres")).has_value())
        throw UsageError(QStringLiteral("Indique %1 ou --postgres (um dos dois).").arg(dirOption));
}

data::Connection open_shop(const Arguments& args)
{
    require_one_shop(args, QStringLiteral("--dir"));
    // Taking --dir when it is present is enough, because require_one_shop has just ruled out
    // having both.
    if (const auto dir = args.option(QStringLiteral("--dir")))
        return open_shop_dir(*dir);
    return data::Connection::open_postgres(postgres_conninfo(args));
}

QString read_secret(const Arguments& args, const QString& fileOption, const QString& prompt, Io& io)
{
    if (const auto file = args.option(fileOption))
        return read_secret_file(*file);
    // The prompt is written only for interactive input. It goes to the error stream and is
    // flushed, so it shows before the read blocks.
    if (io.in.interactive()) {
        io.err << prompt << QStringLiteral(": ");
        io.err.flush();
    }
    const std::optional<QString> secret = io.in.read_secret();
    // When there is nothing to read, the error names the file option as the way out.
    if (!secret)
        throw UsageError(QStringLiteral("%1: nada na entrada padrão (ou use %2 ARQUIVO).").arg(prompt, fileOption));
    return *secret;
}

} // namespace kv::admin
