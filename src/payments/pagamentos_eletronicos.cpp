/*
 * Charges each sale line in venda1 whose event is electronic and whose NSU is still blank. Each
 * line is dispatched by its event to the card, gateway or PIX flow held in i_, and the approval is
 * written back onto that line. Lines that already have an NSU are skipped, so running again after
 * a partial failure charges only what is left. The fiscal reference is worked out once and kept in
 * nro_nfce_definido_, so later lines reuse the same NFC-e number. A missing integration beeps and
 * shows a message; other failures only return false.
 */
#include "payments/pagamentos_eletronicos.h"

#include "data/db_error.h"
#include "data/ledger/contadores.h"
#include "payments/bandeiras.h"
#include "payments/eventos_eletronicos.h"

namespace kv::payments {

bool PagamentosEletronicos::processar_pagamentos_eletronicos(int cod_cliente)
{
    // One failure does not stop the loop: the remaining lines are still charged, and the result is
    // false if any line failed.
    bool todas = true;
    const data::Rows linhas = local_.query(QStringLiteral(
        "select rowid,evento,forma,valor,nsu from venda1 order by rowid"));
    for (const data::Row& l : linhas) {
        if (!l.toString(QStringLiteral("nsu")).isEmpty())
            continue;
        if (!processar_pagamento_eletronico(l.to_int64(QStringLiteral("rowid")), l.toInt(QStringLiteral("evento")),
                                            l.toString(QStringLiteral("forma")),
                                            l.toDouble(QStringLiteral("valor")), cod_cliente))
            todas = false;
    }
    return todas;
}

bool PagamentosEletronicos::processar_pagamento_eletronico(qint64 linha, int evento, const QString& forma,
                                                           double valor, int cod_cliente)
{
    switch (evento) {
    case evento_eletronico::Paygo:
        return cartao(linha, forma, valor);
    case evento_eletronico::Payer:
        return payer(linha, forma, valor);
    case evento_eletronico::Pix:
        return pix(linha, forma, valor, cod_cliente);
    default:
        // Events with no electronic flow count as done.
        return true;
    }
}

bool PagamentosEletronicos::cartao(qint64 linha, const QString& forma, double valor)
{
    if (!i_.cartao) {
        recusar(kCartaoNaoConfigurado);
        return false;
    }
    TTEF_PAYGO_Req req;
    req.Forma_Pagamento = forma;
    req.Requisicao_valor = valor;
    req.Requisicao_documentNumber = referencia_fiscal();
    i_.cartao->efetuar_pagamento_paygo(req);
    const TTEF_PAYGO_Resp& r = req.Retorno_TEF;
    // A payment that was not approved returns false with no message from this method.
    if (r.statusTransaction != kAprovada)
        return false;
    try {
        // The line is written before the payment is confirmed, so that a failed write can still
        // undo the payment.
        gravar_cartao(linha, r.idPaygo, r.acquirer, r.flag, r.authorizerId, r.documentNumber);
    } catch (const data::DbError&) {
        // Not on the sale, so not to be charged: undone while the interface
        // still holds it unconfirmed.
        i_.cartao->confirmar_pagamento_paygo(req, false);
        recusar(kLinhaNaoGravada);
        return false;
    }
    i_.cartao->confirmar_pagamento_paygo(req, true);
    return true;
}

bool PagamentosEletronicos::payer(qint64 linha, const QString& forma, double valor)
{
    if (!i_.payer) {
        recusar(kPayerNaoConfigurado);
        return false;
    }
    TTEF_PAYER_Req req;
    req.Forma_Pagamento = forma;
    req.Requisicao_valor = valor;
    req.Requisicao_documentNumber = referencia_fiscal();
    i_.payer->efetuar_pagamento_payer(req);
    const TTEF_PAYER_Resp& r = req.Retorno_TEF;
    if (r.statusTransaction != kAprovada)
        return false;
    // Unlike the card flow, there is no confirmation step; a DbError from this write is not caught
    // here.
    gravar_cartao(linha, r.idPayer, r.acquirer, r.flag, r.authorizerId, r.documentNumber);
    return true;
}

bool PagamentosEletronicos::pix(qint64 linha, const QString& forma, double valor, int cod_cliente)
{
    if (!i_.pix) {
        recusar(kPixNaoConfigurado);
        return false;
    }
    TPIX_Req req;
    req.Forma_Pagamento = forma;
    req.Requisicao_valor = valor;
    req.cod_cliente = cod_cliente;
    i_.pix->SA_Efetuar_Pagamento_PIX(req);
    if (req.Retorno_PIX.statusTransaction != kAprovada)
        return false;
    // For PIX, the TxID is stored as the NSU together with the E2E id; the card columns are left
    // untouched.
    local_.exec(QStringLiteral("update venda1 set nsu=?,e2e=?,tipo_integracao=1 where rowid=?"),
                {req.Retorno_PIX.TxID, req.Retorno_PIX.E2E, linha});
    return true;
}

QString PagamentosEletronicos::referencia_fiscal()
{
    const QString prefixo = QStringLiteral("NFCe-");
    // With the reservation option off, the reference is empty, and comando_pagamento then leaves
    // out documentNumber.
    if (!local_.scalar(QStringLiteral("select reserva_nfce_ptef from path")).toBool())
        return {};
    // Worked out once; each later line reuses the cached number.
    if (!nro_nfce_definido_) {
        const QString reservada = local_.scalar(QStringLiteral(
            "select descricao from venda1 where descricao like 'NFCe-%' order by rowid")).toString();
        bool ok = false;
        // Reuses a number already reserved on a line, such as "NFCe-123", which gives 123. Text
        // that does not parse to a positive number takes a fresh number from Contadores instead.
        const qint64 numero = reservada.mid(prefixo.size()).toLongLong(&ok);
        nro_nfce_definido_ = ok && numero > 0 ? numero : data::Contadores(shared_).numero_nfce(true);
    }
    return prefixo + QString::number(*nro_nfce_definido_);
}

void PagamentosEletronicos::gravar_cartao(qint64 linha, const QString& nsu, const QString& rede,
                                          const QString& bandeira, const QString& autorizacao,
                                          const QString& documento)
{
    // The document goes into descricao, which is where referencia_fiscal looks for a reserved
    // number. The brand fills both nome_do_produto and, as an index, bandeira_cartao.
    local_.exec(QStringLiteral("update venda1 set nsu=?,rede=?,nome_do_produto=?,caut=?,descricao=?,"
                               "bandeira_cartao=?,cnpj_integradora=?,tipo_integracao=1 where rowid=?"),
                {nsu, rede, bandeira, autorizacao, documento, indice_bandeira(bandeira),
                 cnpj_adquirente(shared_, rede), linha});
}

void PagamentosEletronicos::recusar(const QString& mensagem)
{
    alerts_.beep();
    alerts_.message(mensagem);
}

} // namespace kv::payments
