/*
 * Runs the selling-readiness check, either for a terminal folder given by --dir or, with
 * --postgres, for the shop part on the server only. It prints each CheckLine as a padded state
 * word, its subject and an optional detail, then turns the verdict of blocks_selling into the exit
 * code.
 */
#include "tools/kv-admin/admin/commands.h"

#include "tools/kv-admin/admin/shop_check.h"

namespace kv::admin {

namespace {

using S = QString;

QString state_word(CheckLine::State state)
{
    switch (state) {
    case CheckLine::State::Ok:
        return S("OK");
    case CheckLine::State::Warning:
        return S("AVISO");
    case CheckLine::State::Blocking:
        return S("FALTA");
    }
    // This line is reached only if state holds a value outside the three enumerators, and the
    // printed line then starts with five blanks.
    return {};
}

int check(const Arguments& args, Io& io)
{
    args.require_no_plain();
    QList<CheckLine> lines;
    if (const auto terminal = args.option(S("--dir"))) {
        // Both options together are refused as a usage error instead of --dir quietly winning.
        if (args.option(S("--postgres")))
            throw UsageError(S("Indique --dir ou --postgres (um dos dois)."));
        lines = check_terminal(*terminal, {QDateTime::currentDateTime()});
    } else {
        data::Connection shop = data::Connection::open_postgres(postgres_conninfo(args));
        lines = check_shop(shop);
    }
    for (const CheckLine& line : lines) {
        // A field width of -5 left-aligns the word in five columns, so "OK" becomes "OK   " and
        // the subjects line up after "AVISO" and "FALTA".
        io.out << S("%1 %2").arg(state_word(line.state), -5).arg(line.subject);
        if (!line.detail.isEmpty())
            io.out << S(": ") << line.detail;
        io.out << u'\n';
    }
    const bool blocked = blocks_selling(lines);
    io.out << (blocked ? S("O terminal ainda não pode vender: resolva as linhas FALTA.\n")
                       : S("Pronto para vender.\n"));
    // Exit code 1 lets a script stop while something still blocks selling, the same code as a
    // failed command.
    return blocked ? 1 : 0;
}

} // namespace

QList<Command> check_commands()
{
    return {
        {S("check"),
         S("  kv-admin check (--dir PASTA_TERMINAL | --postgres CONNINFO)\n"
           "      confere, uma linha por item, o que o terminal precisa para vender (OK, AVISO ou FALTA e o que\n"
           "      fazer); sai com status 1 quando algo impede a venda. Com --postgres, só a parte da loja\n"),
         check, {S("--dir"), S("--postgres")}},
    };
}

} // namespace kv::admin
