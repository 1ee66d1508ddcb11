#pragma once
// A card payment through the card gateway client: the request a payment line
// hands to the gateway screen and the outcome it gets back, each outcome
// member read from the gateway's JSON member of the same name.

#include <QString>

namespace kv::payments {

struct TTEF_PAYER_Resp {
    QString idPayer;
    QString operationType;
    QString companyId;
    QString storeId;
    QString terminalId;
    QString transactionDateTime;
    QString value;
    QString paymentType;
    QString paymentMethod;
    QString paymentMethodSubType;
    QString installments;
    QString statusTransaction;  // "PENDING", "APPROVED", "CANCELLED"; anything else rejects
    QString rejectionInfo;
    QString acquirer;
    QString flag;
    QString thirdPartyId;
    QString authorizerId;
    QString documentNumber;
    QString reducedShopPaymentReceipt;
    QString reducedCustomerPaymentReceipt;
};

struct TTEF_PAYER_Req {
    QString Forma_Pagamento;
    double Requisicao_valor = 0;
    int Requisicao_paymentMethod = 0;
    int Requisicao_paymentType = 0;
    int Requisicao_paymentMethodSubType = 0;
    QString Requisicao_documentNumber;
    bool executado = false;
    QString Resposta;
    TTEF_PAYER_Resp Retorno_TEF;
};

class PagamentoPayer {
public:
    virtual ~PagamentoPayer() = default;
    // Fills req.Retorno_TEF; an approved payment is recorded in `tef` and
    // its receipts printed.
    virtual void efetuar_pagamento_payer(TTEF_PAYER_Req& req) = 0;
};

} // namespace kv::payments
