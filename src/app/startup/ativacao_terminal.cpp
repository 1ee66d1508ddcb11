#include "app/startup/ativacao_terminal.h"

#include "cash/login_turno.h"
#include "closing/fechacupom.h"
#include "data/ledger/contadores.h"
#include "data/script_runner.h"
#include "platform/file_version.h"

namespace kv::app {

AtivacaoTerminal::AtivacaoTerminal(AmbienteAtivacao ambiente)
    : ambiente_(std::move(ambiente)),
      funcionarios_(ambiente_.dados.shared()),
      turnos_(ambiente_.dados.shared(), ambiente_.clock, ambiente_.host)
{
}

AtivacaoTerminal::~AtivacaoTerminal()
{
    // The log may outlive the session it reads the operator from.
    ambiente_.log.set_operador({});
}

QString AtivacaoTerminal::titulo() const
{
    if (configuracao_.terminal_Operar_com_pre_venda)
        return kTituloPreVenda;
    return QStringLiteral("Kalvora e vendas - v.") + platform::file_version();
}

AtivacaoTerminal::Resultado AtivacaoTerminal::ativar()
{
    if (ambiente_.ganchos.consultar_diretorio_servicos)
        ambiente_.ganchos.consultar_diretorio_servicos();
    if (!dados_alcancaveis())
        return Resultado::EncerrarPrograma;
    if (!entrou_) {
        const Resultado resultado = primeira_ativacao();
        if (resultado != Resultado::Pronta)
            return resultado;
    }
    le_cliente_venda();
    // Other terminals and the back-office product take numbers while this
    // one waits in a modal screen: catch up on every activation.
    data::Contadores(ambiente_.dados.shared()).sincroniza_contadores();
    if (ambiente_.ganchos.entrar_cliente_cartao)
        ambiente_.ganchos.entrar_cliente_cartao();
    return Resultado::Pronta;
}

bool AtivacaoTerminal::dados_alcancaveis()
{
    // A local folder is always alive and only its existence is in doubt; a
    // server's answers through its file service, first for itself, then for
    // the folder this terminal names.
    const platform::DataFolderFiles& arquivos = ambiente_.dados.arquivos_dados();
    const QString* falha = nullptr;
    if (!arquivos.alive())
        falha = &kMsgServidorInativo;
    else if (!arquivos.folder_exists(QString()))
        falha = &kMsgPastaDadosInexistente;
    if (!falha)
        return true;
    ambiente_.alerts.beep();
    ambiente_.alerts.message(*falha);
    return false;
}

AtivacaoTerminal::Resultado AtivacaoTerminal::primeira_ativacao()
{
    termina_fechamento_interrompido();
    le_consumidor();
    configuracao_ = le_configuracao_terminal(ambiente_.dados.local());
    if (ambiente_.ganchos.iniciar_cliente_cartao)
        ambiente_.ganchos.iniciar_cliente_cartao();
    pedirsenha_ = data::le_pedirsenha(ambiente_.dados.local());

    sessao_ = std::make_unique<data::OperatorSession>(funcionarios_, ambiente_.prompt, pedirsenha_);
    if (!sessao_->entrar()) {
        ambiente_.alerts.beep();
        ambiente_.alerts.message(kMsgUsuarioNaoAutorizado);
        ambiente_.log.gravar_log(kLogUsuarioNaoAutorizado);
        return Resultado::EncerrarPrograma;
    }
    // Without passwords no one identified himself: the log names the
    // pseudo-operator, not whichever employee happens to hold code 1.
    ambiente_.log.set_operador([sessao = sessao_.get(), pedirsenha = pedirsenha_] {
        return QuemFez{sessao->quemfez(), pedirsenha ? sessao->nomequemfez() : data::kNomeAutomatico};
    });

    if (!cash::entrar_no_turno(turnos_, sessao_->atendente(), ambiente_.alerts, ambiente_.log))
        return Resultado::FecharJanela;

    if (configuracao_.processar_nfce_pendentes && ambiente_.ganchos.processar_nfce_pendentes)
        ambiente_.ganchos.processar_nfce_pendentes();
    entrou_ = true;
    return Resultado::Pronta;
}

// A closing cut short between its commit and the emptying of the working
// tables left its sale on them: shown again, it would look open, and a
// second closing would record it twice. Done before anything of the sale is
// read or shown.
void AtivacaoTerminal::termina_fechamento_interrompido()
{
    closing::Fechamento fechamento(ambiente_.dados.local(), ambiente_.dados.shared(), ambiente_.dados.terminal_folder(),
                                   ambiente_.clock, ambiente_.host, ambiente_.log);
    try {
        if (const std::optional<qint64> gravada = fechamento.recupera_fechamento_interrompido()) {
            ambiente_.alerts.beep();
            ambiente_.alerts.message(closing::kVendaJaGravada.arg(*gravada));
        }
    } catch (const data::ScriptError& erro) {
        // The mark stayed, naming a sale dealt with: the next closing looks
        // again and finds nothing left to do.
        ambiente_.alerts.beep();
        ambiente_.alerts.message(erro.message());
    }
}

void AtivacaoTerminal::le_consumidor()
{
    const std::optional<data::Row> consumidor =
        ambiente_.dados.shared().query_row(QStringLiteral("select codigo,nome from cliente order by codigo limit 1"));
    terminal_consumidor_ = consumidor ? consumidor->toInt(QStringLiteral("codigo")) : 0;
    terminal_nome_consumidor_ = consumidor ? consumidor->toString(QStringLiteral("nome")) : QString();
}

void AtivacaoTerminal::le_cliente_venda()
{
    // `venda` has no key: its rows stand in the order they were rung up.
    const QVariant codigo = ambiente_.dados.local().scalar(
        QStringLiteral("select codigocli from venda where codigocli<>0 order by rowid desc limit 1"));
    cliente_venda_.reset();
    if (data::variant_is_null(codigo))
        return;
    const std::optional<data::Row> cliente = ambiente_.dados.shared().query_row(
        QStringLiteral("select codigo,nome from cliente where codigo=?"), {codigo.toInt()});
    if (cliente)
        cliente_venda_ = ClienteVenda{cliente->toInt(QStringLiteral("codigo")), cliente->toString(QStringLiteral("nome"))};
}

} // namespace kv::app
