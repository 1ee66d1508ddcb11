#pragma once
// Runs a closing's journal as written on disk: every statement in order, in
// one transaction, committed only when all of them succeeded.
//
// Beyond the plain script runner it knows the statements that settle a title
// or a voucher: each must find its row still open, or the whole closing is
// rolled back, so that two terminals never settle the same title.

#include "data/connection.h"

#include <QSet>
#include <QString>

#include <functional>

namespace kv::closing {

// Replaces the statement numbered from 1 before it runs (tests only).
using FiltroComando = std::function<QString(int numero, const QString& comando)>;

struct Journal {
    QString arquivo;
    // Statements, as written without their ";", that must change a row.
    QSet<QString> devemAlterarLinha;
};

// Syncs the file to disk and runs it. Throws data::ScriptError: for a file
// that is missing, unreadable, empty or cut short (nothing ran), or for the
// first statement that failed or changed no row when it had to (rolled
// back). Returns how many statements ran.
int executa_journal(data::Connection& shared, const Journal& journal, const FiltroComando& filtro = {});

} // namespace kv::closing
