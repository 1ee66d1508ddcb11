#pragma once
// Cheques of other issuers received on a customer's agreement account: the
// cheque row, the account's credit and the register event of the shift.

#include "data/connection.h"
#include "platform/clock.h"
#include "platform/host_identity.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kv::closing {

inline const QString kFaltaDadosCheque = QStringLiteral("Falta dados para realizar o lançamento !");
inline const QString kFormaCheque = QStringLiteral("CHEQUE");

struct Emitente {
    QString cnpj;
    QString ie;
    QString nome;
    QString endereco;
    QString bairro;
    QString cidade;
    QString fone;
};

struct Cheque {
    Emitente emitente;
    int convenio = 0;  // the agreement customer; 0 when none was given
    QDate data;
    QString descricao;
    QString documento;  // the cheque's number
    double valor = 0;
    QDate vencimento;
    std::optional<int> codigobanco;
    QString banco;
};

// A cheque already registered, as the issuer's list shows it.
struct ChequeCadastrado {
    Emitente emitente;
    QDate data;
    QString documento;
    double valor = 0;
    QDate vencimento;
    QString banco;
};

// The issuer's earlier cheques, oldest first.
std::vector<ChequeCadastrado> cheques_do_emitente(data::Connection& shared, const QString& cnpj);

struct LancamentoCheque {
    data::Connection& shared;
    const platform::Clock& clock;
    const platform::HostIdentity& host;
    int turno = 0;     // the open shift
    int operador = 0;  // who passed the last access check
};

// Takes a movement number, writes the cheque and the account's credit in one
// transaction (the credit dated the day before when `umDiaAntes`), then the
// register event of the payment form. Returns the movement number. The
// caller refuses a cheque with no value (kFaltaDadosCheque).
qint64 gravar_cheque(const LancamentoCheque& contexto, const Cheque& cheque, const QString& forma, bool umDiaAntes);

} // namespace kv::closing
