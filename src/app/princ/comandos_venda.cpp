/*
 * Carries out the sale screen's commands on the shared sale context ctx_: closing and payment,
 * clearing, pre-sales, repeating a sale, customer choice and open balances. Commands that end a
 * sale call reiniciar, which puts a fresh EstadoVenda in place and clears the return flags, and
 * most commands then call ctx_.venda.soma. Windows are opened through ctx_.janelas, and the
 * refusals shown here beep before their message.
 */
#include "app/princ/comandos_venda.h"

#include "closing/marca_fechamento.h"
#include "customers/aviso_aniversario.h"
#include "customers/escolha_cliente.h"
#include "customers/screens/frmcnf.h"
#include "core/rounding.h"
#include "sale/finalizacao_venda.h"
#include "sale/entrada_de_item.h"
#include "sale/remocao_itens.h"
#include "sale/repete_venda.h"
#include "ui/funcao_indisponivel.h"

namespace kv::app {

bool ComandosVenda::finalizar(const QString& textoCodigo)
{
    sale::FinalizacaoVenda finalizacao(ctx_.shared, ctx_.venda, ctx_.sessao, ctx_.alerts, ctx_.clock,
                                       ctx_.config.finalizacao);
    // FinalizacaoVenda decides what closing needs; this switch only acts on its decision.
    const sale::DecisaoFinalizacao decisao = finalizacao.finaliza(ctx_.estado, textoCodigo);
    switch (decisao.desfecho) {
    case sale::Desfecho::Nada:
        return false;
    // The customer search opens with empty text, and the sale stays open either way.
    case sale::Desfecho::EscolherCliente:
        escolher_cliente(QString());
        return false;
    case sale::Desfecho::Pagamento: {
        // The delivery scheduling window is still to come: the operator is
        // told, and the sale goes on to its payment.
        if (ctx_.estado.Venda_Tele_entrega)
            funcao_indisponivel(ctx_.alerts);
        // The closing recorded the sale and emptied the working tables:
        // nothing is left to audit as removed.
        const bool fechada = ctx_.janelas.pagamento(venda_na_tela(), decisao.argumentos);
        // Only a closed sale is reset; soma runs in both cases.
        if (fechada)
            reiniciar();
        ctx_.venda.soma();
        return fechada;
    }
    case sale::Desfecho::Devolucoes:
        // Only returned goods: their window is still to come.
        funcao_indisponivel(ctx_.alerts);
        return false;
    }
    return false;
}

bool ComandosVenda::limpar_venda()
{
    ctx_.alerts.beep();
    // A refused question leaves the sale untouched.
    if (!ctx_.alerts.ask(kPerguntaLimparVenda))
        return false;
    // Items are removed with the shift, operator and time, and the loaded pre-sale number is
    // passed along.
    sale::limpa_venda_auditada(ctx_.shared, ctx_.venda, ctx_.estado.Venda_Prevenda_Carregada_Numero,
                               {ctx_.turno, ctx_.sessao.quemfez(), ctx_.clock.now()});
    // A closing that recorded the sale but could not empty its tables left
    // its mark: with the tables emptied here, the mark would empty the next
    // sale's.
    closing::MarcaFechamento(ctx_.pasta_temp).remove();
    reiniciar();
    // The log line comes only after the reset, so it marks a sale actually cleared.
    ctx_.log.gravar_log(sale::kLogVendaReiniciada);
    return true;
}

bool ComandosVenda::depois_da_pre_venda(PreVendaNaTela resultado)
{
    // True only when the sale left the screen: stored as a pre-sale, or loaded with payment forms
    // and then closed by finalizar.
    switch (resultado) {
    case PreVendaNaTela::Nada:
        return false;
    case PreVendaNaTela::Guardada:
        reiniciar();
        ctx_.venda.soma();
        return true;
    case PreVendaNaTela::Carregada:
        ctx_.venda.soma();
        // A loaded pre-sale stays on screen, so the result is false.
        return false;
    case PreVendaNaTela::CarregadaComFormas:
        ctx_.venda.soma();
        return finalizar(QString());
    }
    return false;
}

bool ComandosVenda::pre_venda_pelo_codigo(const QString& codigo, bool guardar)
{
    return depois_da_pre_venda(ctx_.janelas.pre_venda_pelo_codigo(venda_na_tela(), codigo, guardar));
}

bool ComandosVenda::busca_pre_venda(bool orcamentos)
{
    return depois_da_pre_venda(ctx_.janelas.busca_pre_venda(venda_na_tela(), orcamentos));
}

bool ComandosVenda::conferencia()
{
    if (!ctx_.janelas.conferencia(venda_na_tela()))
        return false;
    // The sale is reset only after the check window reports success.
    reiniciar();
    ctx_.venda.soma();
    return true;
}

void ComandosVenda::reiniciar()
{
    // Every sale field returns to its default, except terminal_cliente_finalizar, which takes the
    // terminal's consumer again.
    ctx_.estado = sale::EstadoVenda{};
    ctx_.estado.terminal_cliente_finalizar = ctx_.consumidor;
    // Both return modes are switched off, so the next sale starts as a normal one.
    ctx_.venda.set_devolucao(std::nullopt);
    ctx_.venda.set_devolucao_fornecedor(false);
    ctx_.venda.novoprod();
}

void ComandosVenda::lista_baixada()
{
    reiniciar();
    ctx_.venda.soma();
}

void ComandosVenda::excluir_linha(qint64 linha)
{
    ctx_.alerts.beep();
    if (!ctx_.alerts.ask(kPerguntaApagarItem))
        return;
    sale::exclui_item(ctx_.shared, ctx_.venda, linha, {ctx_.turno, ctx_.sessao.quemfez(), ctx_.clock.now()});
}

void ComandosVenda::repetir_venda(const QString& textoCodigo)
{
    // With no text typed, the first id of the current sale is the one repeated.
    const QString identificacao = textoCodigo.trimmed().isEmpty() ? ctx_.estado.Venda_ID[0] : textoCodigo.trimmed();
    const std::optional<sale::VendaRepetida> repetida =
        sale::repete_ultima_venda(ctx_.shared, ctx_.venda.local(), identificacao);
    if (!repetida) {
        ctx_.alerts.beep();
        return;
    }
    // When escolhe_cliente does not take the customer, the code is still kept as text, so 57
    // becomes "57".
    if (!customers::escolhe_cliente(ctx_.shared, repetida->codigo_cliente, ctx_.estado, ctx_.sessao, ctx_.consumidor))
        ctx_.estado.Venda_Codigo_Cliente = QString::number(repetida->codigo_cliente);
    ctx_.estado.nomeCliente = repetida->nomeCliente;
    ctx_.sessao.set_vendedor(repetida->vendedor, repetida->nome_vendedor);
    ctx_.estado.Venda_ID = repetida->ids;
    ctx_.venda.soma();
    // Items that could not be repeated are listed after the sale has already been rebuilt.
    if (!repetida->semCadastro.isEmpty()) {
        ctx_.alerts.beep();
        ctx_.alerts.message_detail(kItensNaoRepetidos, sale::aviso_sem_cadastro(repetida->semCadastro));
    }
}

void ComandosVenda::vencimentos_cliente()
{
    const int codigo = ctx_.estado.codigo_cliente();
    // The balance is compared in cents, so there must be a customer and some positive open
    // balance.
    if (codigo <= 0 || core::to_cents(ctx_.estado.valorVencimentos) <= 0) {
        ctx_.alerts.beep();
        ctx_.alerts.message(customers::kSemVencimentos);
        return;
    }
    ctx_.janelas.vencimentos_cliente(venda_na_tela());
    // The open balance is read again, since the window may have settled some of it.
    ctx_.estado.valorVencimentos = customers::vencimentos_em_aberto(ctx_.shared, codigo);
}

void ComandosVenda::pagar_cliente()
{
    const int codigo = ctx_.estado.codigo_cliente();
    if (codigo <= 0 || core::to_cents(ctx_.estado.valorVencimentos) <= 0) {
        ctx_.alerts.beep();
        ctx_.alerts.message(QStringLiteral("Operação não permitida sem seleção do cliente e valor pendente !"));
        return;
    }
    sale::ArgumentosPagamento argumentos;
    argumentos.tipo_operacao = sale::tipo_operacao::PagamentoPorConta;
    argumentos.valor_operacao = ctx_.estado.valorVencimentos;
    argumentos.alvo.cliente_titulos = codigo;
    ctx_.janelas.pagamento(venda_na_tela(), argumentos);
    // As in vencimentos_cliente, the balance is reread after the payment window closes.
    ctx_.estado.valorVencimentos = customers::vencimentos_em_aberto(ctx_.shared, codigo);
}

bool ComandosVenda::escolher_cliente(const QString& texto)
{
    std::optional<int> codigo;
    // Typed text is looked up directly, and an unknown customer is reported; an empty text opens
    // the search window instead.
    if (!texto.trimmed().isEmpty()) {
        codigo = customers::cliente_por_texto(ctx_.shared, texto);
        if (!codigo) {
            ctx_.alerts.beep();
            ctx_.alerts.message(sale::kClienteNaoEncontrado);
            return false;
        }
    } else {
        codigo = ctx_.janelas.busca_cliente(ctx_.estado.codigo_cliente());
    }
    // A search closed without a choice returns false silently.
    if (!codigo)
        return false;
    aplicar_cliente(*codigo, true);
    return true;
}

void ComandosVenda::aplicar_cliente(int codigo, bool aniversario)
{
    if (aniversario) {
        // The birthday notice is looked up only when asked for, and shown only when
        // aviso_aniversario returns one.
        if (const auto aviso =
                customers::aviso_aniversario(ctx_.shared, codigo, ctx_.clock.today(), ctx_.config.alertaAniver))
            ctx_.janelas.aniversario(*aviso);
    }
    customers::escolhe_cliente(ctx_.shared, codigo, ctx_.estado, ctx_.sessao, ctx_.consumidor);
}

void ComandosVenda::alternar_tele_entrega()
{
    ctx_.estado.Venda_Tele_entrega = !ctx_.estado.Venda_Tele_entrega;
}

void ComandosVenda::balanca()
{
    // A model of 0 or less means no scale; a configured one still gets the unavailable notice.
    if (ctx_.config.modeloBalanca <= 0) {
        ctx_.alerts.beep();
        ctx_.alerts.message(kSemBalanca);
        return;
    }
    funcao_indisponivel(ctx_.alerts);
}

void ComandosVenda::dados_venda()
{
    ctx_.janelas.dados_venda(venda_na_tela());
}

void ComandosVenda::venda_servico()
{
    ctx_.janelas.venda_servico(venda_na_tela());
    // soma follows the service window, unlike dados_venda.
    ctx_.venda.soma();
}

} // namespace kv::app
