/*
 * Routes each window request of the payment screen to the matching closing-screen window. Each
 * window opens over the parent set by vincular and works on the shared ContextoDados and sale
 * state. Calls made before vincular open windows with no parent. Unset terminal callbacks give no
 * result or the not-available notice.
 */
#include "closing/screens/janelas_pagamento_reais.h"

#include "closing/screens/frmdadosvenda.h"
#include "closing/screens/frmdescontos.h"
#include "closing/screens/frmdesdobra.h"
#include "closing/screens/frmentrada.h"
#include "closing/screens/frmformas.h"
#include "closing/screens/frmvale.h"
#include "closing/screens/frmtaxa.h"
#include "customers/screens/frmavisoaniver.h"
#include "ui/funcao_indisponivel.h"

namespace kv::closing {

bool JanelasPagamentoReais::dados_venda()
{
    return Tfrmdadosvenda::editar(parent_, ctx_, venda_);
}

std::optional<Descontos> JanelasPagamentoReais::descontos(const Descontos& atual, double liquidoAtual)
{
    // The current item of the sale carries a surcharge: the last line.
    const std::optional<Descontos> confirmado =
        Tfrmdescontos::editar(parent_, ctx_.local, ctx_.alerts, 0, atual, liquidoAtual);
    // The sale screen re-sums only after a confirmed change, and only when the terminal gave the
    // callback.
    if (confirmado && ctx_.somarVenda)
        ctx_.somarVenda();
    return confirmado;
}

bool JanelasPagamentoReais::vale(const QString& forma)
{
    return Tfrmvale::pagar(parent_, ctx_, venda_, forma);
}

QString JanelasPagamentoReais::escolher_forma()
{
    return Tfrmformas::escolher(parent_, ctx_.shared, ctx_.alerts);
}

std::optional<int> JanelasPagamentoReais::escolher_plano()
{
    return Tfrmdesdobra::escolher(parent_, ctx_.shared);
}

std::optional<double> JanelasPagamentoReais::entrada(double valor, int codigoPlano)
{
    return Tfrmentrada::lancar(parent_, ctx_, valor, codigoPlano);
}

std::optional<QDate> JanelasPagamentoReais::escolher_data(const QString& titulo, const QDate& proposta)
{
    // Calls the free function of the same name, which opens the date window with the sale context.
    return closing::escolher_data(parent_, ctx_, titulo, proposta);
}

double JanelasPagamentoReais::taxa_encargos(double valor, double taxa)
{
    return Tfrmtaxa::perguntar(valor, taxa, ctx_.alerts, parent_);
}

std::optional<int> JanelasPagamentoReais::buscar_cliente()
{
    // With no customer search from the sale screen, no customer is chosen.
    if (!ctx_.buscarCliente)
        return std::nullopt;
    // The search starts on the sale's current customer.
    return ctx_.buscarCliente(parent_, venda_.codigo_cliente());
}

std::optional<int> JanelasPagamentoReais::buscar_vendedor()
{
    // The list starts on the session's salesperson, and only the chosen code is returned.
    const std::optional<data::Funcionario> escolhido =
        escolher_funcionario(parent_, ctx_, ctx_.sessao.vendedor());
    if (!escolhido)
        return std::nullopt;
    return escolhido->codigo;
}

void JanelasPagamentoReais::recibo_convenio(const documents::ReciboConvenio& recibo)
{
    // A terminal that gave no agreement-receipt window gets the not-available notice.
    if (!ctx_.reciboConvenio) {
        app::funcao_indisponivel(ctx_.alerts);
        return;
    }
    ctx_.reciboConvenio(parent_, recibo);
}

void JanelasPagamentoReais::aniversario(const customers::AvisoAniversario& aviso)
{
    customers::Tfrmavisoaniver::mostrar(parent_, aviso);
}

} // namespace kv::closing
