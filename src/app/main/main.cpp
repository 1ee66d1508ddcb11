// The terminal program. It takes no arguments: it runs in the terminal
// folder (the working directory) and reads everything else from there.
//
// Environment:
//   KV_COMPUTER_NAME    the computer name, in place of the host name
//   KV_EXIT_WHEN_READY  "1": close the sale screen as soon as it is ready
//                       (scripted start-up checks and timings)
//
// Exit codes: 0 closed by the operator (or ready, with KV_EXIT_WHEN_READY);
// 1 the data could not be opened; 2 another instance runs on this computer;
// 3 ended by the start-up (data out of reach, login refused, shift of another
// operator, no shift opened).

#include "log/kv_log.h"
#include "app/main/aplicacao_guardada.h"
#include "app/main/headless.h"
#include "app/princ/consultas_do_terminal.h"
#include "app/princ/frmprinc.h"
#include "app/princ/janelas_reais.h"
#include "ui/frmsenha.h"
#include "app/startup/ativacao_terminal.h"
#include "ui/application_beeper.h"
#include "ui/widget_alerts.h"
#include "data/data_module.h"
#include "data/operators/operator_directory.h"
#include "data/operators/password_prompt.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "platform/launcher.h"
#include "platform/single_instance_lock.h"
#include "platform/raw_text_printer.h"
#include "platform/system_raw_printer.h"
#include "payments/screens/cartao_do_terminal.h"
#include "payments/biblioteca_tef.h"
#include "sim/tef/simulador_tef.h"

#include <QApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTextStream>
#include <QTimer>

#include <memory>

#include <sys/stat.h>

namespace {

constexpr int kSaidaSemDados = 1;
constexpr int kSaidaJaEmExecucao = 2;

// Qt ends the process when it finds no display; say so plainly instead.
bool ha_tela()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[])
{
    ::umask(S_IRWXG | S_IRWXO);  // journals, logs and databases hold customers' data and secrets
    using namespace kv;
    if (!ha_tela()) {
        QTextStream(stderr) << "Não há tela disponível para abrir o terminal (DISPLAY não definido)." << Qt::endl;
        return kSaidaSemDados;
    }
    app::AplicacaoGuardada aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvora e Voridu"));

    app::ApplicationBeeper beeper;
    app::WidgetAlerts alertas_na_tela(beeper);
    app::HeadlessAlerts alertasSemTela;
    const bool semTela = app::sem_tela();
    platform::Alerts& alerts = semTela ? static_cast<platform::Alerts&>(alertasSemTela) : alertas_na_tela;
    aplicacao.mostrar_erros_em(&alerts);
    const auto alertasSaindo = qScopeGuard([&aplicacao] { aplicacao.mostrar_erros_em(nullptr); });

    // Before anything is opened or written: a second copy changes nothing.
    platform::SystemHostIdentity host;
    platform::SingleInstanceLock instancia(host.computer_name());
    if (!instancia.acquire()) {
        alerts.beep();
        if (instancia.error().isEmpty())
            alerts.message(QStringLiteral("Processo já em execução !"));
        else
            alerts.message_detail(QStringLiteral("Não foi possível verificar se o terminal já está em execução !"),
                                 instancia.error());
        return kSaidaJaEmExecucao;
    }

    std::unique_ptr<data::DataModule> dados;
    try {
        dados = std::make_unique<data::DataModule>(QDir::currentPath());
    } catch (const data::DataModuleError& erro) {
        alerts.beep();
        alerts.message_detail(erro.message(), erro.detail());
        return kSaidaSemDados;
    }

    platform::SystemClock clock;
    app::KvLog log(dados->terminal_folder(), clock, host);
    data::OperatorDirectory funcionarios(dados->shared());
    data::PasswordCheck verificacao(funcionarios, alerts);
    app::WidgetPasswordPrompt senha_na_tela(verificacao);
    app::HeadlessPasswordPrompt senhaSemTela;
    data::PasswordPrompt& prompt = semTela ? static_cast<data::PasswordPrompt&>(senhaSemTela) : senha_na_tela;

    app::NfceDoTerminal nfce(*dados, alerts, clock, host, nullptr);
    app::GanchosAtivacao ganchos;
    ganchos.processar_nfce_pendentes = [&nfce] { nfce.processar_pendentes({}); };
    app::AtivacaoTerminal ativacao({*dados, clock, host, alerts, prompt, log, ganchos});
    platform::ProcessLauncher launcher;
    platform::SystemRawPrinter saidaCupom;
    platform::RawTextPrinter impressoraCupom(saidaCupom);
    // The card client library named by the terminal's settings; the
    // demonstration plays the client with its simulator instead, keeping
    // its state in the folder KV_TEF_SIMULADOR names.
    const QString simuladorTef = qEnvironmentVariable("KV_TEF_SIMULADOR");
    std::unique_ptr<payments::CardTefApi> clienteTef;
    if (simuladorTef.isEmpty())
        clienteTef = std::make_unique<payments::BibliotecaTef>();
    else
        clienteTef = std::make_unique<sim::tef::SimuladorTef>(simuladorTef);
    payments::CartaoDoTerminal cartao({dados->local(), dados->shared(), alerts, log, clock, impressoraCupom,
                                       dados->arquivos_dados(), dados->terminal_folder(),
                                       [&ativacao] { return ativacao.sessao(); }},
                                      std::move(clienteTef));
    cartao.iniciar();
    remote::ConsultasCadastroReais consultas(dados->local(), clock, alerts, app::consulta_contribuinte_do_terminal(*dados));
    app::JanelasReais janelas(ativacao, *dados, alerts, host, clock, launcher, log, nfce, cartao, consultas);
    app::Tfrmprinc frmprinc(ativacao, *dados, alerts, log, clock, janelas);
    QObject::connect(&frmprinc, &app::Tfrmprinc::encerrar, &aplicacao, [](int codigo) {
        QCoreApplication::exit(codigo);
    });
    if (qEnvironmentVariable("KV_EXIT_WHEN_READY") == u"1") {
        QObject::connect(&frmprinc, &app::Tfrmprinc::pronta, &frmprinc, &QWidget::close, Qt::QueuedConnection);
    }
    frmprinc.showMaximized();
    QTimer::singleShot(0, &frmprinc, &app::Tfrmprinc::ativar);
    const int codigo = aplicacao.exec();
    return codigo != 0 ? codigo : frmprinc.codigo_saida();
}
