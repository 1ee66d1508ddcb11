#pragma once
// What paying receivables writes, composed as statements for the closing's
// journal (run later in its one transaction), with the receipt lines of the
// payment. Nothing is written here beyond the title numbers taken.

#include "customers/comprovantes_titulo.h"
#include "customers/titulo_receber.h"
#include "data/connection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace kv::customers {

// A statement; one with `seNenhumaLinha` must change a row, or the whole
// closing is rolled back with that message (the title was paid meanwhile).
struct ComandoQuitacao {
    QString sql;
    QString seNenhumaLinha;
};

struct Quitacao {
    std::vector<ComandoQuitacao> comandos;
    QStringList comprovante;
};

// Who pays, when, under which movement.
struct LancamentoQuitacao {
    qint64 movimento = 0;
    QDateTime agora;
    int quemfez = 0;
};

inline const QString kTituloJaBaixado = QStringLiteral("Este título já foi baixado. Operação não permitida !!");

// Partial payment `pago` (above 0, below the corrected value) of the open
// title `t`: its charges are folded into a new nominal value, the balance,
// due on the old date or today when that has passed.
Quitacao abater_titulo(const TituloReceber& t, const DocumentoDoCliente& doc, double pago,
                       const LancamentoQuitacao& l);

// Settlement of the open title `t` by `pago`; `comRecibo` composes its receipt.
Quitacao quitar_titulo(const TituloReceber& t, const DocumentoDoCliente& doc, double pago,
                       const LancamentoQuitacao& l, bool comRecibo);

// `quitar_por_conta`: spreads `valor` over the customer's open titles,
// earliest due first. A title the rest cannot settle is closed with it and a
// new open title carries its balance (its number is taken now). `valor` must
// not pass the customer's open balance (the caller refuses that).
Quitacao quitar_por_conta(data::Connection& shared, int cliente, double valor, const LancamentoQuitacao& l);

} // namespace kv::customers
