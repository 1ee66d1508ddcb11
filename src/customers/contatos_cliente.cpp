/*
 * Reads and writes a customer's contacts in cliente1, a table with no key, so a row is found by
 * the customer code plus its four values. Every write passes through normalizado. Replacing a
 * contact removes one matching row and then inserts the new one, both inside one transaction that
 * commits at the end.
 */
#include "customers/contatos_cliente.h"

#include "data/transaction.h"

namespace kv::customers {

namespace {

// Shared tail of the count and of the delete; coalesce lets a null column match an empty value.
const QString kMesmosValores = QStringLiteral(
    " from cliente1 where codigo = ? and coalesce(nome, '') = ? and coalesce(descricao, '') = ? and "
    "coalesce(telefone, '') = ? and coalesce(email, '') = ?");

QVariantList valores_da_linha(int codigo, const ContatoCliente& c)
{
    return {codigo, c.nome, c.descricao, c.telefone, c.email};
}

void inserir(data::Connection& shared, int codigo, const ContatoCliente& c)
{
    shared.exec(QStringLiteral("insert into cliente1 (codigo, nome, descricao, telefone, email) values (?, ?, ?, ?, ?)"),
                valores_da_linha(codigo, c));
}

// Takes out one row of the contact. The table has no key and two rows may
// be alike: all of them go and the others come back.
void remover_uma_linha(data::Connection& shared, int codigo, const ContatoCliente& c)
{
    // For example, three alike rows are counted, all three are deleted and two are inserted again,
    // leaving two. With no match the count is 0 and nothing is reinserted.
    const int iguais = shared.scalar(QStringLiteral("select count(*)") + kMesmosValores, valores_da_linha(codigo, c)).toInt();
    shared.exec(QStringLiteral("delete") + kMesmosValores, valores_da_linha(codigo, c));
    for (int i = 1; i < iguais; ++i)
        inserir(shared, codigo, c);
}

// Each field is trimmed, then cut to 80, 40, 15 and 60 characters.
ContatoCliente normalizado(const ContatoCliente& c)
{
    return {c.nome.trimmed().toUpper().left(80), c.descricao.trimmed().left(40), c.telefone.trimmed().left(15),
            c.email.trimmed().toLower().left(60)};
}

} // namespace

QList<ContatoCliente> contatos_do_cliente(data::Connection& shared, int codigo)
{
    QList<ContatoCliente> contatos;
    for (const data::Row& row : shared.query(
             QStringLiteral("select nome, descricao, telefone, email from cliente1 where codigo = ? order by nome"),
             {codigo}))
        contatos.append({row.toString("nome"), row.toString("descricao"), row.toString("telefone"),
                         row.toString("email")});
    return contatos;
}

bool contato_completo(const ContatoCliente& contato)
{
    // Either field is enough; a description or an e-mail alone does not make a contact.
    return !contato.nome.trimmed().isEmpty() || !contato.telefone.trimmed().isEmpty();
}

void gravar_contato(data::Connection& shared, int codigo, const ContatoCliente& contato,
                    const std::optional<ContatoCliente>& anterior)
{
    const ContatoCliente c = normalizado(contato);
    data::Transaction transacao(shared);
    // The old row goes before the new one is written, so saving a contact with unchanged values
    // leaves the count of its rows as it was.
    if (anterior)
        remover_uma_linha(shared, codigo, *anterior);
    inserir(shared, codigo, c);
    transacao.commit();
}

void apagar_contato(data::Connection& shared, int codigo, const ContatoCliente& contato)
{
    data::Transaction transacao(shared);
    remover_uma_linha(shared, codigo, contato);
    transacao.commit();
}

} // namespace kv::customers
