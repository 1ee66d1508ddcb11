/*
 * Builds the sale-data context from the terminal and runs the payment screen with the real
 * windows, the closing transaction and the electronic payment hooks. pagar wires each hook to the
 * terminal and runs Tfrmfimg modally. When a sale, not a receipt, was committed and the terminal
 * has documents, it then opens the sale-finished window over the committed number and payment. The
 * context, windows, closing, electronic payments, reversal and fechada are locals of pagar that
 * the hooks capture by reference. They stay alive until Tfrmfimg::executar returns.
 */
#include "closing/screens/terminal_do_pagamento.h"

#include "closing/pagamento_fechamento.h"
#include "closing/verificacao_recebimento.h"
#include "closing/screens/frmcpf.h"
#include "closing/screens/frmfimg.h"
#include "closing/screens/frmfimvenda.h"
#include "closing/screens/janelas_pagamento_reais.h"
#include "payments/screens/frmpos.h"

namespace kv::closing {

ContextoDados contexto_dados(TerminalDoPagamento& t)
{
    ContextoDados ctx{t.shared, t.local, t.sessao, t.alerts, t.clock, t.host};
    ctx.turno = t.turno.turno_numero;
    ctx.pasta_terminal = t.pasta_terminal;
    // The four terminal ids come from the local path table, idpdv1 to idpdv4 going into idpdv[0]
    // to idpdv[3]; with no row they keep their defaults.
    const std::optional<data::Row> path =
        t.local.query_row(QStringLiteral("select idpdv1,idpdv2,idpdv3,idpdv4 from path"));
    for (int i = 0; path && i < 4; ++i)
        ctx.idpdv[std::size_t(i)] = path->toString(QStringLiteral("idpdv%1").arg(i + 1));
    ctx.consumidor = t.consumidor;
    ctx.buscarCliente = t.buscarCliente;
    ctx.buscarServico = t.buscarServico;
    ctx.consultarEndereco = t.consultarEndereco;
    ctx.somarVenda = t.somarVenda;
    ctx.reciboConvenio = t.recibo_convenio;
    return ctx;
}

bool pagar(QWidget* parent, TerminalDoPagamento& t, const sale::ArgumentosPagamento& argumentos)
{
    ContextoDados ctx = contexto_dados(t);
    JanelasPagamentoReais janelas(ctx, t.venda);
    janelas.vincular(parent);
    Fechamento fechamento(t.local, t.shared, t.pasta_terminal, t.clock, t.host, t.log);
    GanchosPagamento ganchos;
    // The sale the closing committed, if any, and what its payment panel shows.
    std::optional<std::pair<qint64, PagamentoDaVenda>> fechada;
    // The closing function is bound once, to this shift, sale and session, and copied into the
    // hook.
    ganchos.fechacupom = [fechar = fechamento_da_venda(fechamento, t.turno, t.venda, t.sessao),
                          &fechada](const ValoresPagamento& valores, bool duasVias) {
        ResultadoFechamento resultado = fechar(valores, duasVias);
        // A receipt records no sale: nothing for the sale-finished window.
        if (resultado.ok && !e_recebimento(valores.tipo_operacao))
            fechada.emplace(resultado.numero,
                            PagamentoDaVenda{valores.edtvltotal, valores.edtpagamento, resultado.troco});
        return resultado;
    };
    ganchos.imprimir_comprovante = t.imprimir_comprovante;
    ganchos.pre_venda = t.preVenda;
    ganchos.orcamento = t.orcamento;
    payments::PagamentosEletronicos eletronicos(t.local, t.shared, t.alerts, t.eletronicos);
    // A typed card is always charged electronically; TEF, Payer and PIX lines are charged only
    // when the terminal has that interface.
    ganchos.cobra_eletronica = [i = t.eletronicos](int codigo) {
        return codigo == evento::CartaoDigitavel || (codigo == evento::TefPaygo && i.cartao) ||
               (codigo == evento::TefPayer && i.payer) || (codigo == evento::PixIntegrado && i.pix);
    };
    // Captures the terminal by reference and the parent by value.
    ganchos.digitar_dados_cartao = [&t, parent](const QString& forma, double valor) {
        return payments::digitar_dados_cartao(parent, t.local, t.shared, t.clock, t.alerts, forma, valor);
    };
    ganchos.pagamentos_eletronicos = [&eletronicos](int codigoCliente) {
        return eletronicos.processar_pagamentos_eletronicos(codigoCliente);
    };
    payments::EstornoEletronicos estorno(t.local, t.alerts, t.estornos);
    ganchos.estornar_eletronicos = [&estorno] { return estorno.estornar_cobrados(); };
    // True when the operation was closed or stored.
    const bool concluida = Tfrmfimg::executar({t.local, t.shared, t.venda, t.sessao, t.alerts, t.clock, janelas},
                                              std::move(ganchos), argumentos, parent);
    // A stored pre-sale or budget commits nothing and leaves fechada empty, so the window does not
    // open.
    if (concluida && fechada && t.documentos)
    {
        ConfiguracaoFimVenda configuracao = le_configuracao_fim_venda(t.local);
        configuracao.pastaTerminal = t.pasta_terminal;
        // The consumer's document goes into the one document it is asked for.
        const auto identificar = [&ctx, &venda = t.venda, parent] {
            QString documento;
            if (Tfrmcpf::identificar(parent, ctx, venda))
                documento = venda.ECF_CPF_CNPJ_Cliente;
            venda.ECF_CPF_CNPJ_Cliente.clear();
            return documento;
        };
        // Password prompts of the window go through the session for the access code requested.
        Tfrmfimvenda::apos_fechamento(parent,
                                      {t.alerts, *t.documentos, configuracao, t.nfce,
                                       [&sessao = t.sessao](int acesso) { return sessao.pede_senha(acesso); }, t.launcher,
                                       identificar, t.email_venda},
                                      fechada->first, fechada->second);
    }
    return concluida;
}

} // namespace kv::closing
