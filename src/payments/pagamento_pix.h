#pragma once
// A sale line paid by PIX: the request the electronic-payment dispatcher hands
// to the PIX flow and the outcome it gets back.

#include <QString>

namespace kv::payments {

struct TPIX_Resp {
    QString TxID;
    QString QRCode;
    int QTDEConsultas = 0;
    bool Emerro = false;
    QString E2E;
    int StatusCobranca = 0;  // 0 none, 1 active, 2 completed, 3 removed by the receiver, 4 removed by the PSP
    int StatusDevolucao = 0; // 0 none, 1 in processing, 2 returned, 3 not done
    QString transactionDateTime;
    QString value;
    QString statusTransaction; // "APPROVED" when paid
    QString rejectionInfo;
};

struct TPIX_Req {
    QString Forma_Pagamento;
    double Requisicao_valor = 0;
    bool executado = false;
    QString Resposta;
    int cod_cliente = 0;
    TPIX_Resp Retorno_PIX;
};

class PagamentoPix {
public:
    virtual ~PagamentoPix() = default;
    // Charges the request, shows its QR code and waits for the outcome;
    // fills req.Retorno_PIX.
    virtual void SA_Efetuar_Pagamento_PIX(TPIX_Req& req) = 0;
};

} // namespace kv::payments
