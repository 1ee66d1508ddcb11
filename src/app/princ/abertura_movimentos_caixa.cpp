#include "app/princ/abertura_movimentos_caixa.h"

#include "data/operators/codigos_acesso.h"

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
    if (!sessao || !ctx.ativacao.turno().turno_aberto)
        return false;
    if (ctx.ativacao.configuracao().terminal_Operar_com_pre_venda)
        return recusar(ctx.alerts, kMsgNaoHabilitado);
    if (!sessao->pede_senha(data::codigo_acesso::TelaSangriaSuprimento))
        return recusar(ctx.alerts, kMsgUsuarioNaoAutorizado);

    const std::optional<data::Row> path = ctx.dados.local().query_row(
        QStringLiteral("select KV_formatroco,KV_Nome_Impressora_80mm from path"));
    const QString formaTroco = path ? path->toString(QStringLiteral("KV_formatroco")).trimmed() : QString();
    // The printer's command sequences come with its profile; until then the
    // proof is plain text.
    cash::ImpressoraComprovante impressora{
        path ? path->toString(QStringLiteral("KV_Nome_Impressora_80mm")) : QString(), {}, {}};
    cash::MovimentosCaixa movimentos({ctx.dados.shared(), ctx.clock, ctx.host, ctx.alerts, ctx.log, *sessao,
                                      ctx.printer},
                                     ctx.ativacao.turno().turno_numero, formaTroco, std::move(impressora));
    janela(movimentos, formaTroco);
    return true;
}

} // namespace kv::app
