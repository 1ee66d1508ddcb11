#pragma once
// What happens each time the sale screen becomes active, without its widgets:
// the reachability checks; on the first activation the end of a closing a
// crash cut short, the operator's entry and the shift; the counter
// re-synchronisation on every one.

#include "log/kv_log.h"
#include "app/startup/ganchos_ativacao.h"
#include "app/startup/configuracao_terminal.h"
#include "cash/turnos.h"
#include "data/data_module.h"
#include "data/operators/operator_directory.h"
#include "data/operators/operator_session.h"
#include "data/operators/password_prompt.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/host_identity.h"

#include <QString>

#include <memory>
#include <optional>

namespace kv::app {

inline const QString kMsgServidorInativo = QStringLiteral("O servidor de arquivos não está ativo !");
inline const QString kMsgPastaDadosInexistente = QStringLiteral("A pasta de dados não existe no servidor !");
inline const QString kMsgUsuarioNaoAutorizado = QStringLiteral("Usuário não autorizado a realizar a operação !");
inline const QString kLogUsuarioNaoAutorizado =
    QStringLiteral("USUÁRIO NÃO AUTORIZADO A OPERAR - SENHA INCORRETA OU INEXISTENTE");
inline const QString kTituloPreVenda = QStringLiteral("Kalvora - PRÉ-VENDA");

// The customer an interrupted sale was being rung up for.
struct ClienteVenda {
    int codigo = 0;
    QString nome;
    bool operator==(const ClienteVenda&) const = default;
};

// Everything the activation works with; all of it must outlive the service.
struct AmbienteAtivacao {
    data::DataModule& dados;
    const platform::Clock& clock;
    const platform::HostIdentity& host;
    platform::Alerts& alerts;
    data::PasswordPrompt& prompt;
    KvLog& log;
    GanchosAtivacao ganchos;
};

class AtivacaoTerminal {
public:
    enum class Resultado {
        Pronta,           // the sale screen is ready for the next item
        FecharJanela,     // the sale screen closes: the shift is another operator's, or none was opened
        EncerrarPrograma, // the program ends at once: the data is out of reach, or the login was refused
    };

    explicit AtivacaoTerminal(AmbienteAtivacao ambiente);
    ~AtivacaoTerminal();

    // One activation of the sale screen. Errors of the database engine reach
    // the caller as data::DbError.
    Resultado ativar();

    // Whether the one-time set-up of the first activation has run.
    bool entrou() const { return entrou_; }

    const ConfiguracaoTerminal& configuracao() const { return configuracao_; }
    bool pedirsenha() const { return pedirsenha_; }
    int terminal_consumidor() const { return terminal_consumidor_; }
    const QString& terminal_nome_consumidor() const { return terminal_nome_consumidor_; }
    const cash::TurnoEstado& turno() const { return turnos_.estado(); }
    // The operator's session, once someone has logged in.
    data::OperatorSession* sessao() { return sessao_.get(); }
    const data::OperatorSession* sessao() const { return sessao_.get(); }
    // The customer of the items already in `venda`, when it is still registered.
    const std::optional<ClienteVenda>& cliente_venda() const { return cliente_venda_; }
    // The window caption: the program and its version, or the pre-sale title.
    QString titulo() const;

private:
    bool dados_alcancaveis();
    Resultado primeira_ativacao();
    void termina_fechamento_interrompido();
    void le_consumidor();
    void le_cliente_venda();

    AmbienteAtivacao ambiente_;
    data::OperatorDirectory funcionarios_;
    cash::Turnos turnos_;
    std::unique_ptr<data::OperatorSession> sessao_;
    ConfiguracaoTerminal configuracao_;
    bool entrou_ = false;
    bool pedirsenha_ = true;
    int terminal_consumidor_ = 0;
    QString terminal_nome_consumidor_;
    std::optional<ClienteVenda> cliente_venda_;
};

} // namespace kv::app
