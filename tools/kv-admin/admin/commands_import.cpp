/*
 * Imports products, customers or payment forms from a CSV file into the shop data. Each command
 * reads the whole file into memory and passes it, with the table's ImportRules, to import_table.
 * It then lists every refused line on standard error and prints the counts. Without --skip-bad, a
 * single refused line makes the command report that nothing was written and exit with 1.
 */
#include "tools/kv-admin/admin/commands.h"

#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/import_rules.h"
#include "tools/kv-admin/admin/table_import.h"

#include <QFile>

namespace kv::admin {

namespace {

using S = QString;

// rulesFor receives the open connection, so the rules can be built from the shop's current data.
// The product and customer rules ignore it, while payment_form_import_rules is passed in directly
// and takes it.
int import_file(const Arguments& args, Io& io, const std::function<ImportRules(data::Connection&)>& rulesFor)
{
    args.require_plain(1, S("um arquivo CSV"));
    data::Connection shop = open_shop(args);
    QFile file(args.plain.front());
    if (!file.open(QIODevice::ReadOnly))
        throw AdminError(S("Não foi possível ler \"%1\": %2").arg(file.fileName(), file.errorString()));
    const QByteArray bytes = file.readAll();
    const bool skipBad = args.flag(S("--skip-bad"));
    // Progress goes to the error stream, which keeps standard output for the final summary line.
    ProgressReporter progress(io.err, ProgressReporter::form_for_standard_error());
    const ImportReport report = import_table(shop, bytes, rulesFor(shop), skipBad, progress);
    for (const QString& problem : report.problems)
        io.err << problem << u'\n';
    io.out << S("%1 linha(s) lida(s), %2 gravada(s), %3 recusada(s).\n")
                  .arg(report.read)
                  .arg(report.written)
                  .arg(report.problems.size());
    // With --skip-bad, refused lines are only reported and the exit code stays 0. Example: 10
    // read, 8 written, 2 refused returns 0 with the flag and 1 without it.
    if (!report.problems.isEmpty() && !skipBad) {
        io.err << S("Nada foi gravado: corrija as linhas acima ou use --skip-bad para gravar as outras.\n");
        return 1;
    }
    return 0;
}

// The command and table names are plain ASCII and are read as Latin-1, while the description holds
// accented text and is read as UTF-8.
QString usage(const char* command, const char* table, const char* what)
{
    return S("  kv-admin %1 (--dir PASTA_DADOS | --postgres CONNINFO) ARQUIVO.csv [--skip-bad]\n"
             "      importa %2; o cabeçalho nomeia colunas da tabela %3. Uma linha recusada (com o número e o\n"
             "      motivo) impede a gravação de todas, a não ser com --skip-bad\n")
        .arg(S::fromLatin1(command), S::fromUtf8(what), S::fromLatin1(table));
}

} // namespace

QList<Command> import_commands()
{
    const QStringList shop = {S("--dir"), S("--postgres")};
    const QStringList flags = {S("--skip-bad")};
    return {
        {S("import-products"), usage("import-products", "produtos", "produtos"),
         [](const Arguments& args, Io& io) {
             return import_file(args, io, [](data::Connection&) { return product_import_rules(); });
         },
         shop, flags},
        {S("import-customers"), usage("import-customers", "cliente", "clientes (CPF/CNPJ, UF, IE e CEP conferidos)"),
         [](const Arguments& args, Io& io) {
             return import_file(args, io, [](data::Connection&) { return customer_import_rules(); });
         },
         shop, flags},
        {S("import-forms"), usage("import-forms", "formas", "formas de pagamento (evento e atalho conferidos)"),
         [](const Arguments& args, Io& io) { return import_file(args, io, payment_form_import_rules); }, shop, flags},
    };
}

} // namespace kv::admin
