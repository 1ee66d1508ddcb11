/*
 * Backs up or restores one shop's data, either from a data folder given by --dir or from a
 * PostgreSQL server. Whether --dir is present decides which of the two backup.h functions runs.
 * Each handler checks its arguments first, hands the copy to that function, prints one
 * confirmation line and returns 0, so a failure reaches the caller only as an exception from those
 * calls.
 */
#include "tools/kv-admin/admin/commands.h"

#include "tools/kv-admin/admin/backup.h"

namespace kv::admin {

namespace {

using S = QString;

int backup(const Arguments& args, Io& io)
{
    args.require_no_plain();
    require_one_shop(args, S("--dir"));
    const QString file = args.required(S("--to"));
    if (const auto dir = args.option(S("--dir")))
        backup_shop_dir(*dir, file);
    else
        backup_shop_postgres(postgres_conninfo(args), file);
    io.out << S("Backup gravado em %1.\n").arg(file);
    return 0;
}

int restore(const Arguments& args, Io& io)
{
    args.require_no_plain();
    require_one_shop(args, S("--dir"));
    const QString file = args.required(S("--from"));
    if (const auto dir = args.option(S("--dir"))) {
        // The returned path names the place where the replaced data was kept. An empty string
        // means nothing was kept, and then the extra sentence is left out of the message.
        const QString kept = restore_shop_dir(*dir, file);
        io.out << S("Backup %1 restaurado.").arg(file);
        if (!kept.isEmpty())
            io.out << S(" Os dados que estavam lá ficaram em %1.").arg(kept);
        io.out << u'\n';
    } else {
        restore_shop_postgres(postgres_conninfo(args), file);
        io.out << S("Backup %1 restaurado no servidor.\n").arg(file);
    }
    return 0;
}

} // namespace

QList<Command> backup_commands()
{
    return {
        {S("backup"),
         S("  kv-admin backup (--dir PASTA_DADOS | --postgres CONNINFO) --to ARQUIVO\n"
           "      cópia consistente dos dados da loja, mesmo com os terminais vendendo (pg_dump no PostgreSQL)\n"),
         backup, {S("--dir"), S("--postgres"), S("--to")}},
        {S("restore"),
         S("  kv-admin restore (--dir PASTA_DADOS | --postgres CONNINFO) --from ARQUIVO\n"
           "      põe um backup no lugar dos dados da loja; recusa enquanto um terminal os usa\n"),
         restore, {S("--dir"), S("--postgres"), S("--from")}},
    };
}

} // namespace kv::admin
