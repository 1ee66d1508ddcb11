/*
 * Validates operator data against the limits of `funcion` and the known access codes, then writes
 * it. add_operator checks uniqueness and inserts the employee and his `acessos` rows inside one
 * transaction, while disable_operator keeps the row but clears codes, password and badge together.
 * Names and logins are trimmed and upper-cased, and logins are looked up with upper(codenome), so
 * matching ignores case; passwords are stored exactly as typed.
 */
#include "tools/kv-admin/admin/operator_admin.h"

#include "data/operators/operator_directory.h"
#include "data/transaction.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/row_writer.h"
#include "tools/kv-admin/admin/shop_defaults.h"

namespace kv::admin {

namespace {

using S = QString;

// `funcion` keeps the login name and the password in ten characters.
constexpr int kMaxLogin = 10;
constexpr int kMaxPassword = 10;
constexpr int kMaxName = 30;

// Other_Control covers the C0 and C1 control characters, such as tab and line feed.
bool has_control_characters(const QString& text)
{
    for (QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

bool known_code(int codigo)
{
    for (const AccessCodeDescription& code : access_codes())
        if (code.codigo == codigo)
            return true;
    return false;
}

void grant(data::Connection& shop, int codigo, const QList<int>& acessos)
{
    for (int acesso : acessos)
        insertRow(shop, S("acessos"), {{S("codigo"), codigo}, {S("acesso"), acesso}});
}

} // namespace

// Length counts UTF-16 units, so a character outside the Basic Multilingual Plane uses two of the
// ten.
QString password_problem(const QString& senha)
{
    if (senha.isEmpty())
        return S("A senha está vazia.");
    if (senha.size() > kMaxPassword)
        return S("A senha passa de %1 caracteres.").arg(kMaxPassword);
    if (has_control_characters(senha))
        return S("A senha contém caracteres de controle.");
    return {};
}

QList<int> parse_access_codes(const QString& list)
{
    // A role name is tried first; only otherwise is the text read as a comma list, where empty
    // parts are skipped and repeats dropped in first-seen order: "211,,238,211" gives 211, 238.
    if (const auto role = access_codes_of_role(list))
        return *role;
    QList<int> codes;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int code = part.trimmed().toInt(&ok);
        if (!ok || !known_code(code))
            throw AdminError(S("Código de acesso desconhecido: %1 (papéis: %2)").arg(part.trimmed(), role_names().join(S(", "))));
        if (!codes.contains(code))
            codes << code;
    }
    // A text of only commas ends here.
    if (codes.isEmpty())
        throw AdminError(S("Nenhum código de acesso indicado."));
    return codes;
}

int add_operator(data::Connection& shop, const NewOperator& op)
{
    const QString nome = op.nome.trimmed().toUpper();
    const QString login = op.codenome.trimmed().toUpper();
    if (nome.isEmpty() || nome.size() > kMaxName || has_control_characters(nome))
        throw AdminError(S("O nome é obrigatório e tem até %1 caracteres.").arg(kMaxName));
    if (login.isEmpty() || login.size() > kMaxLogin || has_control_characters(login) || login.contains(u' '))
        throw AdminError(S("O usuário é obrigatório, sem espaços, e tem até %1 caracteres.").arg(kMaxLogin));
    if (const QString problem = password_problem(op.senha); !problem.isEmpty())
        throw AdminError(problem);
    if (!op.cracha.isEmpty() && !data::e_cracha(op.cracha))
        throw AdminError(S("Crachá inválido: 13 dígitos começando por 56, com o dígito verificador do EAN-13."));
    if (op.acessos.isEmpty())
        throw AdminError(S("Indique os códigos de acesso ou o papel do operador."));

    // The duplicate checks run inside the same transaction as the insert and the grants, so an
    // error thrown after this point comes before the commit.
    data::Transaction transaction(shop, data::Transaction::Mode::Immediate);
    if (shop.scalar(S("select count(*) from funcion where upper(codenome)=?"), {login}).toInt() > 0)
        throw AdminError(S("Já existe um operador com o usuário %1.").arg(login));
    if (!op.cracha.isEmpty() && shop.scalar(S("select count(*) from funcion where id=?"), {op.cracha}).toInt() > 0)
        throw AdminError(S("O crachá %1 já pertence a outro operador.").arg(op.cracha));
    // An absent badge goes in as null rather than an empty text.
    const qint64 codigo = insert_row_returning_key(shop, S("funcion"), {
        {S("nome"), nome},
        {S("codenome"), login},
        {S("senha"), op.senha},
        {S("id"), op.cracha.isEmpty() ? QVariant() : QVariant(op.cracha)},
        {S("comissao"), 0.0},
    }, S("codigo"));
    grant(shop, int(codigo), op.acessos);
    transaction.commit();
    return int(codigo);
}

QList<OperatorSummary> list_operators(data::Connection& shop)
{
    QList<OperatorSummary> operators;
    for (const data::Row& row : shop.query(S("select codigo,nome,codenome,id from funcion order by codigo"))) {
        OperatorSummary op;
        op.codigo = row.toInt(S("codigo"));
        op.nome = row.toString(S("nome"));
        op.codenome = row.toString(S("codenome"));
        // Trimmed, so an id of only spaces also counts as no badge.
        op.temCracha = !row.toString(S("id")).trimmed().isEmpty();
        // One query per operator; a disabled operator has no `acessos` rows and yields an empty
        // list.
        for (const data::Row& code :
             shop.query(S("select acesso from acessos where codigo=? order by acesso"), {op.codigo}))
            op.acessos << code.toInt(S("acesso"));
        operators << op;
    }
    return operators;
}

int find_operator(data::Connection& shop, const QString& codeOrLogin)
{
    bool numeric = false;
    const int code = codeOrLogin.toInt(&numeric);
    // Any text that parses as a number is taken as the code, never as a login, so a login made
    // only of digits cannot be found this way.
    const QVariant found = numeric
        ? shop.scalar(S("select codigo from funcion where codigo=?"), {code})
        : shop.scalar(S("select codigo from funcion where upper(codenome)=?"), {codeOrLogin.trimmed().toUpper()});
    if (data::variant_is_null(found))
        throw AdminError(S("Operador não encontrado: %1").arg(codeOrLogin));
    return found.toInt();
}

void change_password(data::Connection& shop, int codigo, const QString& senha)
{
    if (const QString problem = password_problem(senha); !problem.isEmpty())
        throw AdminError(problem);
    // Same password rules as a new operator; whether the operator exists is not checked here.
    shop.exec(S("update funcion set senha=? where codigo=?"), {senha, codigo});
}

void disable_operator(data::Connection& shop, int codigo)
{
    // Both statements share one transaction, so an operator is never left with codes but no
    // password, or the reverse.
    data::Transaction transaction(shop);
    shop.exec(S("delete from acessos where codigo=?"), {codigo});
    shop.exec(S("update funcion set senha=null, id=null where codigo=?"), {codigo});
    transaction.commit();
}

} // namespace kv::admin
