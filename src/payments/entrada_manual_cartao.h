#pragma once
// `digitar_dados_cartao`: a card charged on a machine the terminal does not
// speak to, whose data the operator types so the NFC-e can report it.

#include "data/connection.h"
#include "platform/clock.h"

#include <QString>
#include <QStringList>

namespace kv::payments {

inline const QString kCnpjInvalido = QStringLiteral("O CNPJ digitado é inválido !");
inline const QString kFaltaAutorizacao = QStringLiteral("Falta digitar o número de autorização !");
inline const QString kBandeiraInvalida = QStringLiteral("Bandeira de cartão inválida !");

// "Bandeira do cartão", index 0 to 9.
const QStringList& bandeiras_manuais();

struct DadosCartaoManual {
    QString cnpj_integradora;
    int bandeira = -1;      // -1: none chosen
    QString autorizacao;
    int integracao = 1;     // 0 "F2 - TEF", 1 "F3 - POS"
};

// What the window starts with for the form: the CNPJ of the form's
// `codigo_cliente`, and its default brand ("Outros" unless it names one).
DadosCartaoManual dados_iniciais(data::Connection& shared, const QString& forma);

// The messages that refuse the data, in order; empty when accepted.
QStringList recusas(const DadosCartaoManual& dados);

// The payment line of the typed card (`evento` 4).
void lancar_cartao_manual(data::Connection& local, const platform::Clock& clock, const QString& forma,
                          double valor, const DadosCartaoManual& dados);

} // namespace kv::payments
