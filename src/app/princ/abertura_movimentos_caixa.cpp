/*
 * Lets the operator into the cash movement window only after three checks: a session with an open
 * shift, a terminal not working with pre-sales, and the access password. It then builds the
 * movement service from the shared data, the shift number, the change form and the 80 mm receipt
 * printer, and hands it to the caller's window.
 */
#include "app/princ/abertura_movimentos_caixa.h"

#include "data/operators/codigos_acesso.h"
#include "documents/impressoras_do_terminal.h"

namespace kv::app {
namespace {

bool recusar(platform::Alerts& alerts, const QString& mensagem)
{
    alerts.beep();
    alerts.message(mensagem);
    return false;
}

} // namespace

bool abrir_movimentos_caixa(const ContextoMovimentosCaixa& ctx, const JanelaMovimentosCaixa& janela)
{
    data::OperatorSession* sessao = ctx.ativacao.sessao();
    // Without a session or an open shift, it returns false with no message.
    if (!sessao || !ctx.ativacao.turno().turno_aberto)
        return false;
    if (ctx.ativacao.configuracao().terminal_Operar_com_pre_venda)
        return recusar(ctx.alerts, kMsgNaoHabilitado);
    if (!sessao->pede_senha(data::codigo_acesso::TelaSangriaSuprimento))
        return recusar(ctx.alerts, kMsgUsuarioNaoAutorizado);

    data::Connection& local = ctx.dados.local();
    // The change form read from path is trimmed before use.
    const QString formaTroco = local.scalar(QStringLiteral("select KV_formatroco from path")).toString().trimmed();
    const documents::PerfilImpressora perfil = documents::perfil_do_terminal(local);
    cash::ImpressoraComprovante impressora{documents::nome_impressora_80mm(local), perfil.ativa_expandido,
                                           perfil.desativa_expandido};
    cash::MovimentosCaixa movimentos({ctx.dados.shared(), ctx.clock, ctx.host, ctx.alerts, ctx.log, *sessao,
                                      ctx.printer},
                                     ctx.ativacao.turno().turno_numero, formaTroco, std::move(impressora));
    janela(movimentos, formaTroco);
    return true;
}

} // namespace kv::app
