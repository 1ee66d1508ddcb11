#pragma once
// Leaving the payment screen with card or PIX lines already charged: each is
// reversed through the interface that charged it, in order, and loses its
// charge; the first that cannot be reversed stops the walk and stays on the
// sale as it was, so no charged payment is ever dropped unseen.

#include "data/connection.h"
#include "platform/alerts.h"

#include <functional>

namespace kv::payments {

inline const QString kEstornosConcluidos = QStringLiteral("Pagamentos eletrônicos cancelados: %1");
inline const QString kEstornoFalhou = QStringLiteral(
    "Não foi possível cancelar o pagamento %1 de R$ %2 (NSU %3).\r\nEle continua lançado na venda.");

// The reversals the terminal has; an absent one cannot reverse its lines.
struct EstornosPagamento {
    // `SA_Cancelar_tef_paygo`: NSU, authorisation code, network, amount.
    std::function<bool(const QString&, const QString&, const QString&, double)> cartao;
    // `cancelar_pagamento_payer`: idPayer, authorisation code, form, amount.
    std::function<bool(const QString&, const QString&, const QString&, double)> payer;
    // `SA_Cancelar_pix`: end-to-end id, amount as stored.
    std::function<bool(const QString&, const QString&)> pix;
};

class EstornoEletronicos {
public:
    EstornoEletronicos(data::Connection& local, platform::Alerts& alerts, EstornosPagamento estornos)
        : local_(local), alerts_(alerts), e_(std::move(estornos)) {}

    // True when no charged line is left; the operator is told either way.
    bool estornar_cobrados();

private:
    bool estornar(int evento, const data::Row& linha);

    data::Connection& local_;
    platform::Alerts& alerts_;
    EstornosPagamento e_;
};

} // namespace kv::payments
