#pragma once

// The JSON bodies of the PIX API: requests written by a JSON writer with
// amounts in cents, answers read field by field.

#include "payments/pix/api_pix.h"

#include <QByteArray>

namespace kv::payments {

QByteArray corpo_cobranca(const PedidoCobranca& pedido);
QByteArray corpo_remocao_cobranca();
QByteArray corpo_devolucao(double valor, const QString& descricao);

// Absent when the body is not the expected JSON object.
std::optional<CobrancaPix> ler_cobranca(const QByteArray& corpo);
std::optional<DevolucaoPix> ler_devolucao(const QByteArray& corpo);

// An answer with an error status: its problem+json read when it is one.
ProblemaPix ler_problema(long statusHttp, const QByteArray& corpo);

// "123.45": two decimals, rounded half away from zero on the cents.
QString valor_pix(double valor);

} // namespace kv::payments
