/*
 * Assembles a terminal's card payment services. From the terminal's configuration it builds the
 * card module over its API, the receipts, and two payment flows: one for the module's own
 * interface and one for the gateway client. Each flow is wired to a screen adapter that runs the
 * matching modal form. Callers get the first flow through pagamento() and run the admin and cancel
 * screens directly. The API is started in iniciar and finished in the destructor.
 */
#include "payments/screens/cartao_do_terminal.h"

#include "payments/screens/frmcancelatef.h"
#include "payments/screens/frmtef.h"
#include "payments/screens/frmtefpaygo.h"

namespace kv::payments {

// Adapter that runs a payment request through a modal Tfrmtefpaygo in payment mode, copying the
// request in and the filled request back out.
class CartaoDoTerminal::Tela final : public TelaPagamentoTef {
public:
    Tela(ModuloTef& modulo, data::Connection& shared, QWidget*& janela)
        : modulo_(modulo), shared_(shared), janela_(janela) {}

    void executar(TTEF_PAYGO_Req& req) override
    {
        Tfrmtefpaygo tela(modulo_, shared_, Tfrmtefpaygo::Pagamento, janela_);
        tela.pagamento_TEF = req;
        tela.exec();
        req = tela.pagamento_TEF;
    }

private:
    ModuloTef& modulo_;
    data::Connection& shared_;
    // A reference to the owner's janela_ pointer, so each exec uses whatever parent window is set
    // at that moment.
    QWidget*& janela_;
};

class CartaoDoTerminal::TelaGateway final : public TelaPayer {
public:
    TelaGateway(OperacaoPayer& operacao, platform::Alerts& alerts, QWidget*& janela)
        : operacao_(operacao), alerts_(alerts), janela_(janela) {}

    void executar(TTEF_PAYER_Req& req) override
    {
        Tfrmtef tela(operacao_, alerts_, janela_);
        tela.pagamento_TEF = req;
        tela.exec();
        req = tela.pagamento_TEF;
    }

private:
    OperacaoPayer& operacao_;
    platform::Alerts& alerts_;
    QWidget*& janela_;
};

// Members are initialized in their declaration order, not this list's order. Later members use
// earlier ones: modulo_ needs api_ and comprovantes_, and fluxo_ needs tela_. All of them read t_,
// because terminal has been moved from.
CartaoDoTerminal::CartaoDoTerminal(TerminalTef terminal, std::unique_ptr<CardTefApi> api)
    : t_(std::move(terminal)),
      config_(le_configuracao_tef(t_.local, t_.shared, t_.pasta_terminal)),
      api_(std::move(api)),
      comprovantes_({t_.local, t_.printer, t_.arquivos, t_.alerts}),
      modulo_(*api_, {comprovantes_, t_.alerts, t_.log, t_.sessao}, config_.opcoes),
      tela_(std::make_unique<Tela>(modulo_, t_.shared, janela_)),
      fluxo_(*tela_, modulo_, t_.shared, t_.clock),
      cliente_payer_(canal_payer_, t_.shared, t_.alerts, t_.pasta_terminal),
      operacao_payer_(cliente_payer_, t_.shared),
      tela_payer_(std::make_unique<TelaGateway>(operacao_payer_, t_.alerts, janela_)),
      fluxo_payer_(*tela_payer_, comprovantes_, t_.shared, t_.clock, config_.opcoes.perguntar_segunda_via)
{
}

CartaoDoTerminal::~CartaoDoTerminal()
{
    if (api_->inicializado())
        api_->finalizar();
}

void CartaoDoTerminal::iniciar()
{
    // Nothing starts when card use is off or config_.pinpad_do_pix is set; a failed start is only
    // logged.
    if (!config_.usar || config_.pinpad_do_pix)
        return;
    if (!api_->inicializar(config_.interface, modulo_))
        modulo_.gravar_log(api_->motivo());
}

PagamentoCartao* CartaoDoTerminal::pagamento()
{
    // Null tells the caller that card payment is not configured.
    return config_.usar ? &fluxo_ : nullptr;
}

void CartaoDoTerminal::administrativo()
{
    Tfrmtefpaygo tela(modulo_, t_.shared, Tfrmtefpaygo::Administrativo, janela_);
    tela.exec();
}

bool CartaoDoTerminal::cancelar(const QString& nsu, const QString& autorizacao, const QString& rede, double valor)
{
    Tfrmtefpaygo tela(modulo_, t_.shared, Tfrmtefpaygo::Cancelamento, janela_);
    tela.pagamento_TEF_resposta.nsu = nsu;
    tela.pagamento_TEF_resposta.autorizacao = autorizacao;
    tela.pagamento_TEF_resposta.rede = rede;
    tela.pagamento_TEF_resposta.valor = valor;
    tela.pagamento_TEF_resposta.quando =
        t_.shared.scalar(QStringLiteral("select dh from tef where nsu=?"), {nsu}).toDateTime();
    tela.exec();
    // True only when the screen ran and answered kCancelado; any other outcome gives false.
    return tela.pagamento_TEF.executado && tela.pagamento_TEF.Resposta == kCancelado;
}

bool CartaoDoTerminal::cancelar_payer(const QString& idPayer, const QString& autorizacao, const QString& forma,
                                      double valor)
{
    return cancelar_pagamento_payer(janela_, cliente_payer_, comprovantes_, t_.alerts,
                                    {idPayer, autorizacao, forma, t_.clock.now(), valor});
}

} // namespace kv::payments
