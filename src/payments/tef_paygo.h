#pragma once
// A card payment through the TEF interface: the request a payment line hands
// to the payment screen and the outcome it gets back. Every outcome field is
// text, as the interface gives it.

#include <QString>

namespace kv::payments {

struct TTEF_PAYGO_Resp {
    QString idPaygo;  // the transaction's NSU
    QString operationType;
    QString companyId;
    QString storeId;
    QString terminalId;
    QString transactionDateTime;  // "dd/MM/yyyy hh:mm:ss"
    QString value;
    QString paymentType;
    QString paymentMethod;
    QString paymentMethodSubType;
    QString statusTransaction;  // "APPROVED" or "REJECTED"
    QString rejectionInfo;
    QString acquirer;
    QString flag;
    QString authorizerId;
    QString documentNumber;
    QString reducedShopPaymentReceipt;
    QString reducedCustomerPaymentReceipt;
};

struct TTEF_PAYGO_Req {
    QString nro_controle;
    QString Forma_Pagamento;
    double Requisicao_valor = 0;
    int Requisicao_modalidade = 0;        // 0 undefined, 1 card, 2 cash, 3 cheque, 4 digital wallet
    int Requisicao_Tipocartao = 0;        // 0 undefined, 1 credit, 2 debit, 3 voucher, 4 fleet, 5 private label, 6 other
    int Requisicao_ModFinanciamento = 0;  // 0 undefined, 1 cash, 2 issuer instalments, 3 shop instalments,
                                          // 4 post-dated, 5 issuer credit
    QString Requisicao_documentNumber;
    QString Requisicao_autorizador;
    bool executado = false;
    QString Resposta;  // "Cancelado" or "Não Cancelado" after a cancellation
    TTEF_PAYGO_Resp Retorno_TEF;
};

inline const QString kAprovada = QStringLiteral("APPROVED");
inline const QString kRejeitada = QStringLiteral("REJECTED");

// The card flow as the dispatcher sees it: the payment screen over the
// interface, then the receipts.
class PagamentoCartao {
public:
    virtual ~PagamentoCartao() = default;
    // Fills req.Retorno_TEF; an approved payment is recorded in `tef`, its
    // receipts printed and stored.
    virtual void efetuar_pagamento_paygo(TTEF_PAYGO_Req& req) = 0;
    // After the sale line holds the approved payment: confirms it to the
    // interface (false reverses it). Until then a terminal that stops
    // leaves the transaction pending, for the next start to resolve.
    virtual void confirmar_pagamento_paygo(const TTEF_PAYGO_Req& req, bool confirmar) = 0;
};

} // namespace kv::payments
