/*
 * Builds the gateway's JSON request bodies by hand and reads its response object into a
 * TTEF_PAYER_Resp. Each outgoing message is a list of "name": value strings that objeto joins in
 * the order given, so members keep the caller's order, which a QJsonObject would not keep because
 * it sorts its keys. Strings are escaped through texto_json, amounts are formatted by numero_json,
 * and the integer codes from the payment forms are turned into gateway names by da_tabela. An
 * empty name drops the optional member. Each response member is read back as text by valor_lido.
 */
#include "payments/mensagens_payer.h"

#include "core/rounding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <optional>

namespace kv::payments {

namespace {

// Codes are 1-based: code 1 gives the first entry, while 0, negatives and codes above the size
// give an empty string. For example payment_type(2) gives "CREDIT" and payment_type(5) gives "".
QString da_tabela(const QStringList& tabela, int codigo)
{
    return codigo >= 1 && codigo <= tabela.size() ? tabela[codigo - 1] : QString();
}

// A JSON string literal, escaped by the JSON writer.
QString texto_json(const QString& texto)
{
    // Writes a one-element array such as ["a\"b"] so that the JSON writer does the escaping;
    // compact output leaves nothing but the brackets around the quoted string.
    const QByteArray lista = QJsonDocument(QJsonArray{texto}).toJson(QJsonDocument::Compact);
    // Drops the leading '[' and trailing ']' and keeps the quotes, so the text is ready to use as
    // a JSON value.
    return QString::fromUtf8(lista.mid(1, lista.size() - 2));
}

// valor_json must already be JSON text, either a quoted string or a number; only the name is
// escaped here.
QString membro(const QString& nome, const QString& valor_json)
{
    return texto_json(nome) + QStringLiteral(": ") + valor_json;
}

// The members in the order given, as "{ a, b }": the gateway reads them in
// that order.
QByteArray objeto(const QStringList& membros)
{
    return (QStringLiteral("{ ") + membros.join(QStringLiteral(", ")) + QStringLiteral(" }")).toUtf8();
}

// Numbers come back through numero_json, so 10.5 reads "10.5" and 10 reads "10". Arrays, objects
// and a missing member (Undefined) give an empty string.
QString valor_lido(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double:
        return numero_json(v.toDouble());
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return {};
    }
}

} // namespace

QString payment_method(int codigo)
{
    // The position in the list is the code minus one: 3 is "PIX" and 9 is "CREDIARY".
    static const QStringList t = {"CARD", "CASH", "PIX", "WALLET", "TYPED", "LINK", "RECURRENT", "PIX_LINK", "CREDIARY"};
    return da_tabela(t, codigo);
}

QString payment_type(int codigo)
{
    static const QStringList t = {"CASH", "CREDIT", "DEBIT", "VOUCHER"};
    return da_tabela(t, codigo);
}

QString payment_method_sub_type(int codigo)
{
    static const QStringList t = {"FULL_PAYMENT", "PREDATED_DEBIT", "FINANCED_DEBIT", "FINANCED_NO_FEES",
                                  "FINANCED_WITH_FEES", "RECURRENT"};
    return da_tabela(t, codigo);
}

QString numero_json(double valor)
{
    // Rounds half up to two places, prints exactly two decimals, then trims. 12.5 becomes "12.50"
    // and then "12.5"; 10 becomes "10.00", then "10.", then "10".
    QString texto = QString::number(core::round_half_up(valor, 2), 'f', 2);
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    if (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    // If the trimmed text is "-0", a negative zero, it is written as "0".
    return texto == QStringLiteral("-0") ? QStringLiteral("0") : texto;
}

QByteArray mensagem_login(const QString& email, const QString& senha)
{
    return objeto({membro(QStringLiteral("email"), texto_json(email)),
                   membro(QStringLiteral("password"), texto_json(senha))});
}

QByteArray comando_pagamento(const TTEF_PAYER_Req& req)
{
    // command and value are always sent; value goes unquoted, as a JSON number.
    QStringList membros = {membro(QStringLiteral("command"), texto_json(QStringLiteral("payment"))),
                           membro(QStringLiteral("value"), numero_json(req.Requisicao_valor))};
    const std::pair<const char*, QString> opcionais[] = {
        {"paymentMethod", payment_method(req.Requisicao_paymentMethod)},
        {"paymentType", payment_type(req.Requisicao_paymentType)},
        {"paymentMethodSubType", payment_method_sub_type(req.Requisicao_paymentMethodSubType)},
        {"documentNumber", req.Requisicao_documentNumber},
    };
    // An empty value, from a code outside its table or a blank document number, leaves the member
    // out entirely instead of sending "".
    for (const auto& [nome, valor] : opcionais)
        if (!valor.isEmpty())
            membros << membro(QLatin1String(nome), texto_json(valor));
    return objeto(membros);
}

QByteArray comando_cancelamento(const QString& idPayer, const QString& authorizerId)
{
    // All four members are always sent in this order; the ids are escaped but not checked for
    // emptiness.
    return objeto({membro(QStringLiteral("command"), texto_json(QStringLiteral("cancellment"))),
                   membro(QStringLiteral("idPayer"), texto_json(idPayer)),
                   membro(QStringLiteral("authorizerId"), texto_json(authorizerId)),
                   membro(QStringLiteral("operationType"), texto_json(QStringLiteral("CANCELLATION")))});
}

std::optional<TTEF_PAYER_Resp> ler_resposta_payer(const QByteArray& json)
{
    // Unparsable text yields a null document, which is not an object, so both garbage and a
    // top-level array return nullopt.
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    // Because every member goes through valor_lido, an absent member becomes an empty string
    // rather than failing the whole read.
    const auto ler = [&](const char* nome) { return valor_lido(o.value(QLatin1String(nome))); };
    TTEF_PAYER_Resp r;
    r.idPayer = ler("idPayer");
    r.operationType = ler("operationType");
    r.companyId = ler("companyId");
    r.storeId = ler("storeId");
    r.terminalId = ler("terminalId");
    r.transactionDateTime = ler("transactionDateTime");
    r.value = ler("value");
    r.paymentType = ler("paymentType");
    r.paymentMethod = ler("paymentMethod");
    r.paymentMethodSubType = ler("paymentMethodSubType");
    r.installments = ler("installments");
    r.statusTransaction = ler("statusTransaction");
    r.rejectionInfo = ler("rejectionInfo");
    r.acquirer = ler("acquirer");
    r.flag = ler("flag");
    r.thirdPartyId = ler("thirdPartyId");
    r.authorizerId = ler("authorizerId");
    r.documentNumber = ler("documentNumber");
    r.reducedShopPaymentReceipt = ler("reducedShopPaymentReceipt");
    r.reducedCustomerPaymentReceipt = ler("reducedCustomerPaymentReceipt");
    return r;
}

} // namespace kv::payments
