#pragma once
// `processar_pagamentos_eletronicos`: before the closing runs, every card and
// PIX line of the payment screen (`venda1`) is charged through its interface,
// in order. A line that holds an NSU is already charged and is left alone,
// so confirming the screen again charges only what is left.

#include "data/connection.h"
#include "payments/pagamento_pix.h"
#include "payments/tef_paygo.h"
#include "payments/tef_payer.h"
#include "platform/alerts.h"

#include <optional>

namespace kv::payments {

inline const QString kPixNaoConfigurado =
    QStringLiteral("Pagamento por PIX não configurado neste terminal !");
inline const QString kCartaoNaoConfigurado =
    QStringLiteral("Pagamento com cartão (TEF) não configurado neste terminal !");
inline const QString kPayerNaoConfigurado =
    QStringLiteral("Pagamento pelo PAYER CHECKOUT não configurado neste terminal !");
inline const QString kLinhaNaoGravada =
    QStringLiteral("O pagamento aprovado não pôde ser gravado na venda e foi desfeito !");

// The interfaces the terminal has; an absent one refuses its lines with a
// message.
struct InterfacesPagamento {
    PagamentoCartao* cartao = nullptr;
    PagamentoPayer* payer = nullptr;
    PagamentoPix* pix = nullptr;
};

class PagamentosEletronicos {
public:
    PagamentosEletronicos(data::Connection& local, data::Connection& shared, platform::Alerts& alerts,
                          InterfacesPagamento interfaces)
        : local_(local), shared_(shared), alerts_(alerts), i_(interfaces) {}

    // Every line, whatever the one before gave; true when each electronic
    // line is charged. `cod_cliente`: the sale's customer, for PIX.
    bool processar_pagamentos_eletronicos(int cod_cliente);

private:
    bool processar_pagamento_eletronico(qint64 linha, int evento, const QString& forma, double valor,
                                        int cod_cliente);
    bool cartao(qint64 linha, const QString& forma, double valor);
    bool payer(qint64 linha, const QString& forma, double valor);
    bool pix(qint64 linha, const QString& forma, double valor, int cod_cliente);
    // The fiscal reference a card payment carries: "NFCe-" + the NFC-e
    // number reserved for the sale when `path`.`reserva_nfce_ptef` says so,
    // else empty. The number is taken once: a line approved earlier holds it.
    QString referencia_fiscal();
    // The card columns of an approved line.
    void gravar_cartao(qint64 linha, const QString& nsu, const QString& rede, const QString& bandeira,
                       const QString& autorizacao, const QString& documento);
    void recusar(const QString& mensagem);

    data::Connection& local_;
    data::Connection& shared_;
    platform::Alerts& alerts_;
    InterfacesPagamento i_;
    std::optional<qint64> nro_nfce_definido_;
};

} // namespace kv::payments
