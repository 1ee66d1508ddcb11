#pragma once
// Who operates the terminal and who authorised the operation in progress.

#include "data/connection.h"
#include "data/operators/codigos_acesso.h"
#include "data/operators/operator_directory.h"
#include "data/operators/password_prompt.h"

#include <QString>

namespace kv::data {

// Code and name of the pseudo-operator of terminals that ask no passwords.
inline constexpr int kOperadorAutomatico = 1;
inline const QString kNomeAutomatico = QStringLiteral("AUTOMATICO");

// `configs` row "VENDA" of the terminal folder: its `senha`; true when the
// row is missing.
bool le_pedirsenha(Connection& local);

class OperatorSession {
public:
    OperatorSession(OperatorDirectory& directory, PasswordPrompt& prompt, bool pedirsenha)
        : directory_(directory), prompt_(prompt), pedirsenha_(pedirsenha) {}

    // Log-in (access code 211): on success the operator becomes the one who
    // does things (`quemfez`), the attendant and the salesperson, with the
    // name `funcion` gives.
    bool entrar();

    // The logged-in operator's own codes are checked without a window; when
    // he lacks the code, a supervisor may authorise this one operation. On
    // success `quemfez` becomes whoever passed.
    bool verifica_acesso(int acesso);

    // The password window alone; with pedir false it passes as AUTOMATICO.
    bool pede_senha(int acesso, bool pedir);
    // The same for the codes the terminal asks for directly: a cash supply
    // above the limit (217) and credit beyond the customer's limit (237) ask
    // even when passwords are off; the others follow `pedirsenha`.
    bool pede_senha(int acesso);

    bool pedirsenha() const { return pedirsenha_; }
    int quem() const { return quem_; }
    const QString& nomequem() const { return nomequem_; }
    int quemfez() const { return quemfez_; }
    const QString& nomequemfez() const { return nomequemfez_; }
    int atendente() const { return atendenteCodigo_; }
    const QString& nome_atendente() const { return atendenteNome_; }
    int vendedor() const { return vendedorCodigo_; }
    const QString& nome_vendedor() const { return vendedorNome_; }

    void set_vendedor(int codigo, const QString& nome);

private:
    void passou(int codigo, const QString& nome);

    OperatorDirectory& directory_;
    PasswordPrompt& prompt_;
    bool pedirsenha_;
    int quem_ = 0;
    QString nomequem_;
    int quemfez_ = 0;
    QString nomequemfez_;
    int atendenteCodigo_ = 0;
    QString atendenteNome_;
    int vendedorCodigo_ = 0;
    QString vendedorNome_;
};

} // namespace kv::data
