/*
 * Tracks who is logged in, who passed the latest check and who did the operation. Each access
 * check goes either through the operator's own grants or through the password window. quem_ holds
 * whoever last faced the window or the grants. passou copies it into quemfez_ only on success, so
 * a failed check leaves the previous doer in place.
 */
#include "data/operators/operator_session.h"

namespace kv::data {

bool le_pedirsenha(Connection& local)
{
    const std::optional<Row> row =
        local.query_row(QStringLiteral("select senha from configs where programa=?"), {QStringLiteral("VENDA")});
    // A missing row means passwords are asked; otherwise the row's `senha` decides.
    return !row || row->toBool(QStringLiteral("senha"));
}

bool OperatorSession::entrar()
{
    if (!pede_senha(codigo_acesso::Entrada))
        return false;
    // The name comes from `funcion`, and the window's name is used when `funcion` has none.
    const QString nome = directory_.nome(quem_).value_or(nomequem_);
    passou(quem_, nome);
    atendenteCodigo_ = quem_;
    atendenteNome_ = nome;
    set_vendedor(quem_, nome);
    return true;
}

bool OperatorSession::verifica_acesso(int acesso)
{
    bool autorizado = false;
    if (directory_.possui_acesso(atendenteCodigo_, acesso)) {
        // The operator passed on his own codes: he is who did it, not
        // whoever passed some earlier check.
        quem_ = atendenteCodigo_;
        nomequem_ = atendenteNome_;
        autorizado = true;
    } else {
        // This passes pedirsenha_ itself, so with passwords off a missing grant passes as
        // AUTOMATICO for every code, including 217 and 237.
        autorizado = pede_senha(acesso, pedirsenha_);
    }
    if (autorizado)
        passou(quem_, nomequem_);
    return autorizado;
}

bool OperatorSession::pede_senha(int acesso, bool pedir)
{
    if (!pedir) {
        quem_ = kOperadorAutomatico;
        nomequem_ = kNomeAutomatico;
        return true;
    }
    const Autorizacao autorizacao = prompt_.pedir(acesso);
    // quem_ takes the window's answer even when authorisation fails, while quemfez_ is changed
    // only by the caller on success.
    quem_ = autorizacao.quem;
    nomequem_ = autorizacao.nomequem;
    return autorizacao.autorizado;
}

bool OperatorSession::pede_senha(int acesso)
{
    const bool sempre = acesso == codigo_acesso::SuprimentoAcimaLimite || acesso == codigo_acesso::LimiteCredito;
    return pede_senha(acesso, sempre || pedirsenha_);
}

void OperatorSession::set_vendedor(int codigo, const QString& nome)
{
    vendedorCodigo_ = codigo;
    vendedorNome_ = nome;
}

void OperatorSession::passou(int codigo, const QString& nome)
{
    quemfez_ = codigo;
    nomequemfez_ = nome;
}

} // namespace kv::data
