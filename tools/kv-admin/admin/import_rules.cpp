/*
 * Builds the ImportRules of each importable table: fixed settings plus a checkRow callback run on
 * every row. The callback may rewrite the row in place, upper-casing names or reformatting
 * documents, and returns an empty text to accept the row or the reason to reject it. The
 * payment-form callback keeps state across rows: a set of shortcuts seeded from the shop and grown
 * by each accepted row.
 */
#include "tools/kv-admin/admin/import_rules.h"

#include "core/cep.h"
#include "core/documents.h"
#include "core/inscricao_estadual.h"

#include <QSet>

#include <memory>

namespace kv::admin {

namespace {

using S = QString;

bool is_empty(const ImportRow& row, const char* column)
{
    return row.value(S::fromLatin1(column)).toString().trimmed().isEmpty();
}

// Columns absent from the row or null are skipped, so writing back never adds a column nor turns a
// null into an empty text.
void upper_case(ImportRow& row, std::initializer_list<const char*> columns)
{
    for (const char* column : columns) {
        const S name = S::fromLatin1(column);
        if (row.contains(name) && !row.value(name).isNull())
            row[name] = row.value(name).toString().toUpper();
    }
}

// The actions of the payment screen: 0 cash entry to 9 integrated PIX.
constexpr int kLastEvento = 9;

} // namespace

ImportRules product_import_rules()
{
    ImportRules rules;
    rules.table = "produtos";
    rules.percentColumns = {S("desconto"), S("comissao"), S("pis"), S("cofins"), S("ipi"), S("pST")};
    rules.cleanedColumns = {S("descricao"), S("marca")};
    rules.checkRow = [](ImportRow& row) {
        return is_empty(row, "descricao") ? S("falta \"descricao\".") : S();
    };
    rules.productSearchIndex = true;
    return rules;
}

ImportRules customer_import_rules()
{
    ImportRules rules;
    rules.table = "cliente";
    rules.defaults = {{S("cliente"), true}, {S("fornecedor"), false}, {S("bloqueio"), false}};
    rules.checkRow = [](ImportRow& row) -> QString {
        if (is_empty(row, "nome"))
            return S("falta \"nome\".");
        // Upper-casing runs before the UF is read below, so "sp" in the file is checked and stored
        // as "SP".
        upper_case(row, {"nome", "fantasia", "endereco", "numero", "complemento", "bairro", "cidade", "uf"});
        const S document = row.value(S("cnpj")).toString();
        if (!document.isEmpty()) {
            // The one `cnpj` column takes either document; CPF is tried first, and the value is
            // stored in the format of whichever matched.
            if (core::is_valid_cpf(document))
                row[S("cnpj")] = core::format_cpf(core::document_chars(document));
            else if (core::is_valid_cnpj(document))
                row[S("cnpj")] = core::format_cnpj(core::document_chars(document));
            else
                return S("\"cnpj\" não é um CPF nem um CNPJ válido: %1.").arg(document);
        }
        const S uf = row.value(S("uf")).toString();
        if (!uf.isEmpty() && !core::is_valid_uf(uf))
            return S("UF desconhecida: %1.").arg(uf);
        const S ie = row.value(S("ie")).toString().trimmed();
        // "ISENTO" in any case skips the check and is kept as written.
        if (!ie.isEmpty() && ie.toUpper() != u"ISENTO") {
            if (!core::is_valid_inscricao_estadual(uf, ie))
                return S("Inscrição estadual inválida para a UF \"%1\": %2.").arg(uf, ie);
            row[S("ie")] = core::format_inscricao_estadual(uf, ie);
        }
        const S cep = row.value(S("cep")).toString();
        if (!cep.isEmpty()) {
            if (!core::is_valid_cep(cep))
                return S("CEP inválido: %1.").arg(cep);
            row[S("cep")] = core::format_cep(cep);
        }
        return {};
    };
    return rules;
}

ImportRules payment_form_import_rules(data::Connection& shop)
{
    // Shortcuts already stored, trimmed and upper-cased like the file's; the shared pointer lets
    // every copy of the callback read and grow one set.
    auto used = std::make_shared<QSet<QString>>();
    for (const data::Row& row : shop.query(S("select atalho from formas where atalho is not null")))
        used->insert(row.value(0).toString().trimmed().toUpper());
    ImportRules rules;
    rules.table = "formas";
    rules.percentColumns = {S("taxa_encargo")};
    rules.checkRow = [used](ImportRow& row) -> QString {
        if (is_empty(row, "descricao"))
            return S("falta \"descricao\".");
        upper_case(row, {"descricao", "atalho"});
        const QVariant evento = row.value(S("evento"));
        if (evento.isNull() || evento.toInt() < 0 || evento.toInt() > kLastEvento)
            return S("\"evento\" deve ser a ação da forma, de 0 a %1.").arg(kLastEvento);
        const S atalho = row.value(S("atalho")).toString();
        if (!atalho.isEmpty()) {
            // The file's shortcut is upper-cased but not trimmed, so " A" counts as two characters
            // and is rejected.
            if (atalho.size() != 1 || !atalho[0].isLetterOrNumber())
                return S("\"atalho\" é uma letra ou um algarismo: %1.").arg(atalho);
            if (used->contains(atalho))
                return S("o atalho %1 já é de outra forma de pagamento.").arg(atalho);
            // Recorded only once the row passes, so a later row of the file with the same shortcut
            // is refused and the first one wins.
            used->insert(atalho);
        }
        return {};
    };
    return rules;
}

} // namespace kv::admin
