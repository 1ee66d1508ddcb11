/*
 * Sets the NFC-e fiscal settings. The A1 certificate and the technical contact go into a terminal
 * folder, while the CSC, the environment and the series go into the shop data opened by open_shop.
 * Each handler checks how many plain arguments it got, reads any secret through read_secret from a
 * file option or the console, hands the value to a fiscal_settings function and echoes what was
 * stored.
 */
#include "tools/kv-admin/admin/commands.h"

#include "tools/kv-admin/admin/fiscal_settings.h"

namespace kv::admin {

namespace {

using S = QString;

int certificate(const Arguments& args, Io& io)
{
    args.require_plain(1, S("o arquivo PFX do certificado"));
    const QString terminal = args.required(S("--dir"));
    const QString password = read_secret(args, S("--senha-file"), S("Senha do certificado"), io);
    // The current time is passed in from outside install_certificate. The holder, CNPJ and
    // validity dates printed below come back from it in CertificateInfo.
    const CertificateInfo info = install_certificate(terminal, args.plain.front(), password, QDateTime::currentDateTime());
    // A certificate without a CNPJ prints "(não consta)" instead of an empty field. Both dates are
    // shown as day/month/year.
    io.out << S("Titular: %1\nCNPJ: %2\nValidade: de %3 a %4\nCertificado guardado em %5 (só o dono lê).\n")
                  .arg(info.holder, info.cnpj.isEmpty() ? S("(não consta)") : info.cnpj,
                       info.notBefore.toString(S("dd/MM/yyyy")), info.notAfter.toString(S("dd/MM/yyyy")),
                       certificate_copy_file(terminal));
    return 0;
}

int csc(const Arguments& args, Io& io)
{
    args.require_plain(1, S("o identificador do CSC"));
    data::Connection shop = open_shop(args);
    // The shop is opened on the line above, before the secret is read here, so a shop that cannot
    // be opened fails before anyone is asked for the CSC.
    set_csc(shop, args.plain.front(), read_secret(args, S("--csc-file"), S("CSC"), io));
    io.out << S("CSC gravado (identificador %1).\n").arg(args.plain.front());
    return 0;
}

int environment(const Arguments& args, Io& io)
{
    args.require_plain(1, S("o ambiente: homologacao ou producao"));
    data::Connection shop = open_shop(args);
    set_environment(shop, args.plain.front());
    // set_environment runs first, so the echo is reached only if it accepted the text. The echo
    // lowercases the argument, so "PRODUCAO" is confirmed as "producao".
    io.out << S("Ambiente da NFC-e: %1.\n").arg(args.plain.front().toLower());
    return 0;
}

int series(const Arguments& args, Io& io)
{
    args.require_plain(1, S("a série"));
    data::Connection shop = open_shop(args);
    set_series(shop, args.plain.front());
    // The echo is reached only after set_series accepted the text, and it shows the argument
    // trimmed and read as an integer, so " 007" is confirmed as 7.
    io.out << S("Série da NFC-e: %1.\n").arg(args.plain.front().trimmed().toInt());
    return 0;
}

int technician(const Arguments& args, Io& io)
{
    args.require_no_plain();
    const QString terminal = args.required(S("--dir"));
    // The four values are read with args.required in the order cnpj, contato, email, fone, and all
    // of them are read before set_technician writes anything.
    set_technician(terminal, {args.required(S("--cnpj")), args.required(S("--contato")), args.required(S("--email")),
                              args.required(S("--fone"))});
    io.out << S("Responsável técnico gravado em %1/confnf.xml.\n").arg(terminal);
    return 0;
}

} // namespace

QList<Command> fiscal_commands()
{
    // The commands that write shop data accept either location option. The certificate and
    // technician commands take only --dir, because they write into a terminal folder.
    const QStringList shop = {S("--dir"), S("--postgres")};
    return {
        {S("fiscal certificate"),
         S("  kv-admin fiscal certificate --dir PASTA_TERMINAL ARQUIVO.pfx [--senha-file ARQUIVO]\n"
           "      confere que o certificado A1 abre com a senha (da entrada padrão ou do ARQUIVO), mostra titular,\n"
           "      CNPJ e validade, e o guarda na pasta do terminal, legível só pelo dono\n"),
         certificate, {S("--dir"), S("--senha-file")}},
        {S("fiscal csc"),
         S("  kv-admin fiscal csc (--dir PASTA_DADOS | --postgres CONNINFO) ID [--csc-file ARQUIVO]\n"
           "      grava o CSC da NFC-e (da entrada padrão ou do ARQUIVO) e seu identificador ID\n"),
         csc, shop + QStringList{S("--csc-file")}},
        {S("fiscal environment"),
         S("  kv-admin fiscal environment (--dir PASTA_DADOS | --postgres CONNINFO) homologacao|producao\n"
           "      ambiente da SEFAZ para as NFC-e da loja\n"),
         environment, shop},
        {S("fiscal series"),
         S("  kv-admin fiscal series (--dir PASTA_DADOS | --postgres CONNINFO) N\n"
           "      série das NFC-e da loja (0 a 889)\n"),
         series, shop},
        {S("fiscal technician"),
         S("  kv-admin fiscal technician --dir PASTA_TERMINAL --cnpj CNPJ --contato NOME --email EMAIL --fone FONE\n"
           "      responsável técnico pelo sistema, que toda NFC-e informa\n"),
         technician, {S("--dir"), S("--cnpj"), S("--contato"), S("--email"), S("--fone")}},
    };
}

} // namespace kv::admin
