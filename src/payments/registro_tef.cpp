/*
 * Writes the `tef` row with bound values inside a transaction, and reads the interfaces' time
 * text.
 */
#include "payments/registro_tef.h"

#include "data/transaction.h"

namespace kv::payments {

void gravar_tef(data::Connection& shared, const RegistroTef& r, const QDateTime& agora)
{
    QDateTime dh = r.dh.isValid() ? r.dh : agora;
    // Keeps seconds precision: any milliseconds of dh or of agora are cleared before the insert.
    dh.setTime(QTime(dh.time().hour(), dh.time().minute(), dh.time().second()));
    data::Transaction t(shared);
    shared.exec(QStringLiteral("insert into tef(dh,NSU,valor,Rede_Adquirente,Pagamento_Tipo,Pagamento_Cartao,"
                               "Codigo_de_Autorizacao,Documento_numero,operacao) values(?,?,?,?,?,?,?,?,?)"),
                {dh, r.nsu, r.valor, r.rede, r.tipo_pagamento,
                 r.bandeira, r.autorizacao, r.documento, r.operacao});
    t.commit();
}

QDateTime hora_transacao(const QString& texto)
{
    // Surrounding spaces are trimmed. Any other departure from the pattern gives an invalid
    // QDateTime, which gravar_tef replaces with agora.
    return QDateTime::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace kv::payments
