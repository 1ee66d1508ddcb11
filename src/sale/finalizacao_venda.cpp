/*
 * Decides where F5 leads. finaliza runs its checks in order (tele-delivery, finishing access, then
 * lines and totals), and the first one that stops ends the call with a message or names the next
 * window. For the payment screen, argumentos turns VendaEmCurso's totals into the amounts handed
 * over, working in whole cents.
 */
#include "sale/finalizacao_venda.h"

#include "core/numbers.h"
#include "core/rounding.h"

namespace kv::sale {

namespace {

QString reais(double valor)
{
    return core::format_number_aligned(valor, core::NumberRule::Dec2);
}

double de_centavos(qint64 centavos)
{
    // Cents back to reais: amounts are added and subtracted as integers first, so no fraction of a
    // cent builds up.
    return double(centavos) / 100.0;
}

} // namespace

ConfiguracaoFinalizacao le_configuracao_finalizacao(data::Connection& local)
{
    ConfiguracaoFinalizacao c;
    // Without a `path` row both options stay off.
    if (const auto path = local.query_row(QStringLiteral("select KV_Nao_Controlar_Limite_vl_minimo, KV_prevenda from path"))) {
        c.naoControlarMinimo = path->toBool("KV_Nao_Controlar_Limite_vl_minimo");
        c.preVenda = path->toBool("KV_prevenda");
    }
    return c;
}

QStringList linhas_abaixo_do_minimo(double valorOriginal, double minimo, double liquido)
{
    return {
        QString(),
        QString(),
        QStringLiteral("   Este movimento está definido com valores abaixo do mínimo permitido."),
        QStringLiteral("   Observe as informações abaixo para confirmar ou cancelar."),
        QString(),
        QString(),
        QString(),
        QStringLiteral("         Valor original     -> R$ ") + reais(valorOriginal),
        QStringLiteral("         Mínimo             -> R$ ") + reais(minimo),
        QStringLiteral("         Líquido            -> R$ ") + reais(liquido),
        QStringLiteral("         Desconto concedido -> R$ ") + reais(valorOriginal - liquido),
        QStringLiteral("         Desconto máximo    -> R$ ") + reais(valorOriginal - minimo),
    };
}

DecisaoFinalizacao FinalizacaoVenda::finaliza(EstadoVenda& estado, const QString& textoCodigo)
{
    DecisaoFinalizacao decisao;
    // Tele-delivery is checked before anything is purged or charged, so an incomplete customer
    // leaves the lines as they are.
    if (estado.Venda_Tele_entrega && !tele_entrega_pronta(estado)) {
        decisao.desfecho = Desfecho::EscolherCliente;
        return decisao;
    }
    venda_.descarta_linhas_vazias();
    estado.numero_os_carregada = venda_.osnro();

    // Without the finishing access the call stops here, after the purge.
    if (!operador_.verifica_acesso(data::codigo_acesso::Finalizar)) {
        alerts_.message(kFinalizacaoNaoAutorizada);
        venda_.novoprod();
        return decisao;
    }
    const TotaisVenda& totais = venda_.soma();
    const bool temLinhas = venda_.local().scalar(QStringLiteral("select count(*) from venda")).toInt() > 0;
    // A positive net total leads to payment. With minimum control on and the minimum above the net
    // to the cent, the operator must confirm and also hold the release access.
    if (temLinhas && core::to_cents(venda_.total_liquido()) > 0) {
        if (!config_.naoControlarMinimo && core::to_cents(totais.minimo) > core::to_cents(totais.liquido)
            && !libera_abaixo_do_minimo()) {
            alerts_.message(kVendaNaoRealizada);
            return decisao;
        }
        decisao.desfecho = Desfecho::Pagamento;
        decisao.argumentos = argumentos(estado, textoCodigo);
        return decisao;
    }
    // With no positive net but a nonzero amount to pay, as with only returned goods, the returns
    // window opens instead.
    if (temLinhas && core::to_cents(totais.aPagar) != 0) {
        decisao.desfecho = Desfecho::Devolucoes;
        return decisao;
    }
    alerts_.message(kVendaVazia);
    venda_.novoprod();
    return decisao;
}

bool FinalizacaoVenda::tele_entrega_pronta(EstadoVenda& estado)
{
    const int cliente = estado.codigo_cliente();
    // Codes 0 and 1 both count as no customer here.
    if (cliente < 2) {
        alerts_.message(kTeleEntregaSemCliente);
        return false;
    }
    // Each value must really be there: an empty text delivers nowhere either.
    const QVariant completo = shared_.scalar(
        QStringLiteral("select codigo from cliente where codigo=? and coalesce(cnpj,'')<>'' "
                       "and coalesce(numero,'')<>'' and coalesce(endereco,'')<>'' and coalesce(bairro,'')<>'' "
                       "and coalesce(cep,'')<>'' and coalesce(cidade,'')<>'' and coalesce(uf,'')<>''"),
        {cliente});
    // No row back means the customer lacks at least one of these fields.
    if (completo.isNull()) {
        alerts_.message(kTeleEntregaClienteIncompleto);
        return false;
    }
    const QDateTime agora = clock_.now();
    // A missing delivery date or time takes the clock's now; values already set are kept.
    if (!estado.Venda_Produto_Dt_Entrega.isValid())
        estado.Venda_Produto_Dt_Entrega = agora.date();
    if (!estado.Venda_Produto_Hr_Entrega.isValid())
        estado.Venda_Produto_Hr_Entrega = agora.time();
    return true;
}

bool FinalizacaoVenda::libera_abaixo_do_minimo()
{
    const TotaisVenda& totais = venda_.totais();
    // The original value sums price times quantity over lines that are not returns, so returns do
    // not swell the discount shown.
    const double original = venda_.local()
                                .scalar(QStringLiteral("select sum(preco*qtde) from venda where devolucao is not true "
                                                       "and devolucao_fornecedor is not true"))
                                .toDouble();
    alerts_.beep();
    // A refusal stops at once; a yes still needs the release access.
    if (!alerts_.ask_detail(kAbaixoDoMinimo, linhas_abaixo_do_minimo(original, totais.minimo, totais.liquido).join(u'\n')))
        return false;
    return operador_.verifica_acesso(data::codigo_acesso::LiberarMinimo);
}

// The payment screen charges the operation value less the discount and the
// returns. The discount handed over is therefore what separates the gross
// from the amount shown in "Total R$", to the cent: a line whose total was
// typed, or whose unit discount was rounded, must not be charged otherwise
// than the sale screen shows.
ArgumentosPagamento FinalizacaoVenda::argumentos(EstadoVenda& estado, const QString& textoCodigo)
{
    const TotaisVenda& totais = venda_.totais();
    sale::ArgumentosPagamento a;
    // A loaded service order (number above 0) makes this an order closing.
    a.tipo_operacao = estado.numero_os_carregada > 0 ? sale::tipo_operacao::FechamentoOS
                                                     : sale::tipo_operacao::Venda;
    // Example: gross 100.00, returns 10.00, to pay 85.00 and freight 7.50 give operation 107.50
    // and discount 5.00, so 107.50 − 5.00 − 10.00 = 92.50 is charged.
    const qint64 bruto = core::to_cents(totais.bruto);
    const qint64 devolucao = core::to_cents(totais.devolucao);
    a.valor_operacao = de_centavos(bruto + core::to_cents(estado.Venda_valor_frete));
    a.valor_desconto = de_centavos(bruto - devolucao - core::to_cents(totais.aPagar));
    a.valor_acrescimo = 0;
    a.valor_devolucao = de_centavos(devolucao);
    a.valor_minimo = totais.minimo;
    // The code field's text is handed over as identification only in pre-sale mode.
    if (config_.preVenda)
        a.identificacao = textoCodigo;
    if (estado.devolucao_fornecedor) {
        // Reads the key of the purchase being returned. The state flags and the sale's own
        // return-to-supplier mark are then cleared, so the mode does not carry over.
        a.chave_compra = shared_.scalar(QStringLiteral("select chave from compra where numero=?"),
                                        {estado.numero_compra_devolvida})
                             .toString();
        estado.devolucao_fornecedor = false;
        estado.Venda_Produto_Devolucao = false;
        venda_.set_devolucao_fornecedor(false);
    }
    return a;
}

} // namespace kv::sale
