/*
 * Validates and normalises the shop's identity fields and writes them into the shop database.
 * identity_fields gives each field a check and a normaliser. accept_field runs one value through
 * these steps: trimming, the control-character test, the check, normalising and the length limit.
 * identity_problems collects the message of every field that fails. write_shop_identity validates
 * the whole map first and then runs accept_field again to get the stored forms. It updates
 * `sistema`, sets the regime and its default tax codes in `confignf`, replaces the town's
 * `cidades` row, and gives the first customer the shop's town when that customer has none.
 */
#include "tools/kv-admin/admin/shop_identity.h"

#include "core/cep.h"
#include "core/documents.h"
#include "core/inscricao_estadual.h"
#include "fiscal/nfe/consulta_urls.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/row_writer.h"

namespace kv::admin {

namespace {

using S = QString;

// Used by the free-text fields, so "  rua a " is stored as "RUA A".
QString upper(const QString& value, const ShopIdentity&)
{
    return value.trimmed().toUpper();
}

// Only trims and keeps the case, for codes, telephone and e-mail.
QString as_typed(const QString& value, const ShopIdentity&)
{
    return value.trimmed();
}

// A check that passes every value; whether a value is required is settled in accept_field, before
// any check runs.
QString any(const QString&, const ShopIdentity&)
{
    return {};
}

// The regime of the NF-e (1 Simples Nacional, 2 Simples above the limit,
// 3 normal, 4 individual micro-entrepreneur); `confignf` keeps one less.
int crt_of(const ShopIdentity& identity)
{
    // toInt gives 0 for text that is not a number; write_shop_identity calls this only after the
    // crt check has accepted a single digit from 1 to 4.
    return identity.value(S("crt")).trimmed().toInt();
}

} // namespace

const QList<IdentityField>& identity_fields()
{
    // Built once on first use and shared afterwards. maxLength is compared with the normalised
    // value, so the CNPJ and CEP limits must leave room for the punctuation their normalisers add.
    static const QList<IdentityField> fields = {
        {S("cnpj"), S("CNPJ"), true, 20,
         [](const QString& v, const ShopIdentity&) {
             return core::is_valid_cnpj(v) ? S() : S("CNPJ inválido: %1").arg(v);
         },
         [](const QString& v, const ShopIdentity&) { return core::format_cnpj(core::document_chars(v)); }},
        {S("razao"), S("Razão social"), true, 100, any, upper},
        {S("fantasia"), S("Nome fantasia"), true, 60, any, upper},
        {S("endereco"), S("Endereço"), true, 60, any, upper},
        {S("numero"), S("Número"), true, 10, any, upper},
        {S("complemento"), S("Complemento"), false, 15, any, upper},
        {S("bairro"), S("Bairro"), true, 30, any, upper},
        {S("cidade"), S("Cidade"), true, 30, any, upper},
        {S("uf"), S("UF"), true, 2,
         [](const QString& v, const ShopIdentity&) {
             return core::is_valid_uf(v) ? S() : S("UF desconhecida: %1").arg(v);
         },
         upper},
        {S("ibge"), S("Código IBGE do município"), true, 7,
         [](const QString& v, const ShopIdentity& before) {
             // The UF is read from the raw map and trimmed and upper-cased here, because `before`
             // holds typed values, not normalised ones.
             const QString uf = before.value(S("uf")).trimmed().toUpper();
             // The value must be exactly seven characters that are all digits; "35 0001" fails
             // because digits_only drops the space and so no longer equals the trimmed text.
             const bool digits = v.trimmed().size() == 7 && core::digits_only(v) == v.trimmed();
             if (!digits || v.trimmed().left(2).toInt() != fiscal::uf_codigo(uf))
                 return S("Código IBGE do município inválido para a UF %1: %2 (sete dígitos, os dois primeiros "
                          "da UF)").arg(uf, v);
             return S();
         },
         as_typed},
        {S("cep"), S("CEP"), true, 9,
         [](const QString& v, const ShopIdentity&) { return core::is_valid_cep(v) ? S() : S("CEP inválido: %1").arg(v); },
         [](const QString& v, const ShopIdentity&) { return core::format_cep(v); }},
        {S("ie"), S("Inscrição estadual"), true, 20,
         [](const QString& v, const ShopIdentity& before) {
             const QString uf = before.value(S("uf")).trimmed().toUpper();
             return core::is_valid_inscricao_estadual(uf, v) ? S()
                                                             : S("Inscrição estadual inválida para a UF %1: %2").arg(uf, v);
         },
         [](const QString& v, const ShopIdentity& before) {
             return core::format_inscricao_estadual(before.value(S("uf")).trimmed().toUpper(), v);
         }},
        {S("crt"), S("Regime tributário (CRT: 1 Simples Nacional, 2 Simples com excesso, 3 Normal, 4 MEI)"), true, 1,
         [](const QString& v, const ShopIdentity&) {
             const QString t = v.trimmed();
             // Trimming comes first, so " 3 " passes while "03" and "5" fail.
             return t.size() == 1 && t[0] >= u'1' && t[0] <= u'4' ? S() : S("CRT inválido: %1 (1 a 4)").arg(v);
         },
         as_typed},
        {S("telefone"), S("Telefone"), false, 60, any, as_typed},
        {S("email"), S("E-mail"), false, 60,
         [](const QString& v, const ShopIdentity&) {
             const QString t = v.trimmed();
             // An empty e-mail passes. A non-empty one needs only an @ and no space.
             return t.isEmpty() || (t.contains(u'@') && !t.contains(u' ')) ? S() : S("E-mail inválido: %1").arg(v);
         },
         as_typed},
    };
    return fields;
}

FieldValue accept_field(const IdentityField& field, const QString& typed, const ShopIdentity& before)
{
    const QString trimmed = typed.trimmed();
    // A value of spaces alone counts as missing. A missing optional field gives an empty value and
    // no problem.
    if (trimmed.isEmpty())
        return {S(), field.required ? S("Falta %1 (--%2).").arg(field.label, field.name) : S()};
    // Other_Control covers tab, line feed and carriage return, so a pasted line break is refused
    // before the field's own check runs.
    for (QChar c : trimmed)
        if (c.category() == QChar::Other_Control)
            return {S(), S("%1 contém caracteres de controle.").arg(field.label)};
    // The check sees the trimmed text; normalising happens only after it passes, and the length
    // limit applies to the normalised result.
    if (const QString problem = field.check(trimmed, before); !problem.isEmpty())
        return {S(), problem};
    const QString value = field.normalise(trimmed, before);
    if (value.size() > field.maxLength)
        return {S(), S("%1 passa de %2 caracteres.").arg(field.label).arg(field.maxLength)};
    return {value, S()};
}

QStringList identity_problems(const ShopIdentity& identity)
{
    QStringList problems;
    for (const IdentityField& field : identity_fields()) {
        // The whole identity is passed as `before`, so the ibge and ie checks find the UF whatever
        // order the map holds.
        const FieldValue accepted = accept_field(field, identity.value(field.name), identity);
        if (!accepted.problem.isEmpty())
            problems << accepted.problem;
    }
    return problems;
}

void write_shop_identity(data::Connection& shop, const ShopIdentity& typed)
{
    // Every problem is reported together, before anything is written.
    if (const QStringList problems = identity_problems(typed); !problems.isEmpty())
        throw AdminError(problems.join(u'\n'));
    ShopIdentity id;
    for (const IdentityField& field : identity_fields())
        id.insert(field.name, accept_field(field, typed.value(field.name), typed).value);

    // An update on an empty table would change nothing without any error, so the empty table is
    // refused explicitly.
    if (!shop.scalar(S("select count(*) from sistema")).toInt())
        throw AdminError(S("A tabela sistema está vazia: crie a loja com kv-admin init-shop."));
    shop.exec(S("update sistema set cnpj=?, razao=?, fantasia=?, endereco=?, nro=?, complemento=?, bairro=?, "
                "cidade=?, uf=?, cep=?, ie=?, telefone=?, email=?"),
              {id[S("cnpj")], id[S("razao")], id[S("fantasia")], id[S("endereco")], id[S("numero")],
               id[S("complemento")], id[S("bairro")], id[S("cidade")], id[S("uf")], id[S("cep")], id[S("ie")],
               id[S("telefone")], id[S("email")]});

    // The regime decides the tax situation codes of items without their own:
    // CSOSN 102 and 500 in the Simples Nacional, CST 00 and 60 otherwise.
    const int crt = crt_of(id);
    // CRT 1, 2 and 4 all count as Simples; only 3 takes CST codes. confignf keeps the CRT minus
    // one, so CRT 3 is stored as 2.
    const bool simples = crt != 3;
    shop.exec(S("update confignf set crt=?, NFCE_sem_ST_Cst=?, NFCE_ST_Cst=?"),
              {crt - 1, simples ? S("102") : S("00"), simples ? S("500") : S("60")});

    // The fiscal documents carry the town's IBGE code, found by name: the
    // row replaces the official one of that code, spelt as the shop typed it.
    shop.exec(S("delete from cidades where id=? or (uf=? and upper(cidade)=?)"),
              {id[S("ibge")], id[S("uf")], id[S("cidade")]});
    // codigouf is taken from the first two digits of the IBGE code, which the check has already
    // tied to the UF. The delete above clears both that id and any row with the same town name in
    // the UF, so no duplicate remains.
    insertRow(shop, S("cidades"), {
        {S("id"), id[S("ibge")]},
        {S("codigouf"), id[S("ibge")].left(2)},
        {S("uf"), id[S("uf")]},
        {S("cidade"), id[S("cidade")]},
    });
    // The walk-in consumer lives where the shop is.
    shop.exec(S("update cliente set cidade=?, uf=? where codigo=(select min(codigo) from cliente) and "
                "coalesce(cidade,'')=''"),
              {id[S("cidade")], id[S("uf")]});
}

} // namespace kv::admin
