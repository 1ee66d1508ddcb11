/*
 * Manages the shop's operators: add, list, change password and disable. The handlers open the shop
 * with open_shop, turn an operator given as a code or a user name into its code with
 * find_operator, and call the operator_admin functions. Passwords go through new_password, which
 * checks them with password_problem. Access rights are integer codes, either given as a list or
 * taken from a named role, and the listing shows the role name again when the codes match one
 * exactly.
 */
#include "tools/kv-admin/admin/commands.h"

#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/operator_admin.h"
#include "tools/kv-admin/admin/shop_defaults.h"

namespace kv::admin {

namespace {

using S = QString;

// Typed twice on a terminal, so that a slip of the finger does not lock the
// operator out.
QString new_password(const Arguments& args, Io& io)
{
    const QString senha = read_secret(args, S("--senha-file"), S("Senha"), io);
    if (const QString problem = password_problem(senha); !problem.isEmpty())
        throw AdminError(problem);
    // The second reading happens only when no --senha-file was given and the console is
    // interactive. A password file or piped input is accepted after a single read.
    if (!args.option(S("--senha-file")) && io.in.interactive() &&
        read_secret(args, S("--senha-file"), S("Repita a senha"), io) != senha)
        throw AdminError(S("As senhas não conferem: nada foi gravado."));
    return senha;
}

int operator_add(const Arguments& args, Io& io)
{
    args.require_no_plain();
    // Exactly one of --papel and --acessos must be present; if both or neither are given, the two
    // has_value results are equal and the command is refused.
    if (args.option(S("--acessos")).has_value() == args.option(S("--papel")).has_value())
        throw UsageError(S("Indique --papel ou --acessos (um dos dois)."));
    NewOperator op;
    op.nome = args.required(S("--nome"));
    op.codenome = args.required(S("--usuario"));
    op.cracha = args.option(S("--cracha")).value_or(S());
    if (const auto role = args.option(S("--papel"))) {
        // An unknown role gives an empty optional, and the error then lists the known role names
        // to pick from.
        const auto codes = access_codes_of_role(*role);
        if (!codes)
            throw UsageError(S("Papel desconhecido: %1 (%2)").arg(*role, role_names().join(S(", "))));
        op.acessos = *codes;
    } else {
        op.acessos = parse_access_codes(*args.option(S("--acessos")));
    }
    // The shop is opened before the password is asked, so a wrong --dir or --postgres fails
    // without prompting for a secret.
    data::Connection shop = open_shop(args);
    op.senha = new_password(args, io);
    const int codigo = add_operator(shop, op);
    // The confirmation shows the user and name trimmed and upper-cased, so " maria " appears as
    // "MARIA".
    io.out << S("Operador %1 (%2) cadastrado com o código %3 e %4 código(s) de acesso.\n")
                  .arg(op.codenome.trimmed().toUpper(), op.nome.trimmed().toUpper())
                  .arg(codigo)
                  .arg(op.acessos.size());
    return 0;
}

// An empty list is shown as "desativado", which is the state operator disable describes. Otherwise
// the first role whose codes equal the list, order included, is named. Any other list is printed
// as numbers, so codes 211 and 238 become "211,238".
QString describe_codes(const QList<int>& codes)
{
    if (codes.isEmpty())
        return S("desativado");
    for (const QString& role : role_names())
        if (access_codes_of_role(role) == codes)
            return role;
    QStringList numbers;
    for (int code : codes)
        numbers << QString::number(code);
    return numbers.join(u',');
}

int operator_list(const Arguments& args, Io& io)
{
    args.require_no_plain();
    data::Connection shop = open_shop(args);
    const QList<OperatorSummary> operators = list_operators(shop);
    if (operators.isEmpty()) {
        io.out << S("Nenhum operador cadastrado.\n");
        return 0;
    }
    // Negative widths left-align the header and every row to widths 6, 10, 30 and 6, so the
    // columns line up. A longer value is not cut and pushes the later columns to the right.
    io.out << S("%1  %2  %3  %4  %5\n")
                  .arg(S("Código"), -6)
                  .arg(S("Usuário"), -10)
                  .arg(S("Nome"), -30)
                  .arg(S("Crachá"), -6)
                  .arg(S("Acessos"));
    for (const OperatorSummary& op : operators) {
        io.out << S("%1  %2  %3  %4  %5\n")
                      .arg(op.codigo, -6)
                      .arg(op.codenome, -10)
                      .arg(op.nome, -30)
                      .arg(op.temCracha ? S("sim") : S("não"), -6)
                      .arg(describe_codes(op.acessos));
    }
    return 0;
}

int operator_passwd(const Arguments& args, Io& io)
{
    args.require_plain(1, S("o operador (código ou usuário)"));
    data::Connection shop = open_shop(args);
    const int codigo = find_operator(shop, args.plain.front());
    // The operator is looked up before new_password asks for anything, so an unknown code or user
    // fails without prompting.
    change_password(shop, codigo, new_password(args, io));
    io.out << S("Senha do operador %1 trocada.\n").arg(codigo);
    return 0;
}

int operator_disable(const Arguments& args, Io& io)
{
    args.require_plain(1, S("o operador (código ou usuário)"));
    data::Connection shop = open_shop(args);
    const int codigo = find_operator(shop, args.plain.front());
    disable_operator(shop, codigo);
    io.out << S("Operador %1 desativado: sem acessos, sem senha e sem crachá.\n").arg(codigo);
    return 0;
}

} // namespace

QList<Command> operator_commands()
{
    const QStringList shop = {S("--dir"), S("--postgres")};
    return {
        {S("operator add"),
         S("  kv-admin operator add (--dir PASTA_DADOS | --postgres CONNINFO) --nome NOME --usuario USUARIO\n"
           "                        (--papel gerente|caixa|vendedor | --acessos 211,238,...) [--cracha CRACHA]\n"
           "                        [--senha-file ARQUIVO]\n"
           "      cadastra um operador; a senha (até 10 caracteres) vem do ARQUIVO ou da entrada padrão\n"),
         operator_add, shop + QStringList{S("--nome"), S("--usuario"), S("--papel"), S("--acessos"), S("--cracha"),
                                          S("--senha-file")}},
        {S("operator list"),
         S("  kv-admin operator list (--dir PASTA_DADOS | --postgres CONNINFO)\n"
           "      lista os operadores e seus acessos (nunca as senhas)\n"),
         operator_list, shop},
        {S("operator passwd"),
         S("  kv-admin operator passwd (--dir PASTA_DADOS | --postgres CONNINFO) OPERADOR [--senha-file ARQUIVO]\n"
           "      troca a senha do operador (código ou usuário)\n"),
         operator_passwd, shop + QStringList{S("--senha-file")}},
        {S("operator disable"),
         S("  kv-admin operator disable (--dir PASTA_DADOS | --postgres CONNINFO) OPERADOR\n"
           "      tira do operador os acessos, a senha e o crachá (o cadastro fica, as vendas o citam)\n"),
         operator_disable, shop},
    };
}

} // namespace kv::admin
