#pragma once
// The shop's number counters, kept in the one row of `sistema` and shared by
// every terminal and the back-office product.

#include "data/connection.h"

#include <QString>

namespace kv::data {

// The sequential counters, in the order sincroniza_contadores walks them.
enum class Contador {
    OS,      // service orders, os.numero
    Cupom,   // completed sales, cupom.numero
    Cliente, // customers, cliente.codigo
    CR,      // receivables, cr.nro
    Prod,    // products, produtos.codigo (taken by the back-office product)
    Compra,  // purchases, compra.numero (taken by the back-office product)
    NFCe,    // NFC-e rows, nfce.numero
};

struct ContadorDef {
    QString coluna;       // column of `sistema`
    QString tabela;       // table whose rows it numbers
    QString colunaTabela; // the numbered column of that table
};

const ContadorDef& definicao(Contador contador);

// Every number is taken in a short transaction of its own (so on a
// connection with no transaction open) that holds the `sistema` row from the
// increment to the commit: no two terminals ever get the same number. A lock held by another terminal past the connection's lock timeout
// fails with DbError (LockTimeout); engine errors reach the caller as DbError
// and nothing is written.
//
// A counter found null (a new shop, or one the back-office product cleared)
// starts from the greatest number already in its table plus one, and that
// value is written back in the same transaction: handing every terminal the
// same fallback number would duplicate documents.
class Contadores {
public:
    explicit Contadores(Connection& shared) : db_(shared) {}

    // The next number of a sequential counter.
    qint64 proximo_numero(Contador contador);

    // The fiscal number of the next NFC-e. tomar false only reads the counter
    // (0 when null); true increments it, a null counter starting after the
    // greatest nfce.nfce_numero.
    qint64 numero_nfce(bool tomar);

    // The movement number that ties together every row one operation writes.
    // A null counter starts after the greatest movimento of the shop tables
    // that carry one (every shared table of the catalogue with a `movimento`
    // column: sales, cash, receivables, payables, accounts, cheques, register
    // events, service orders, returns, losses, purchases...).
    qint64 movimento();

    // Raises each sequential counter, in the order of Contador, to the
    // greatest number of its table; a null counter becomes that maximum, or 1
    // on an empty table. A counter is never lowered, not even one another
    // terminal raises while this runs.
    void sincroniza_contadores();

private:
    qint64 take(const QString& column, const QString& nullStartSql);

    Connection& db_;
};

} // namespace kv::data
