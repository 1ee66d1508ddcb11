#pragma once
// Runs a closing's journal as written on disk: every statement in order, in
// one transaction, committed only when all of them succeeded.
//
// Beyond the plain script runner it knows the statements that settle a title
// or a voucher, or count a returned quantity against what was sold: each must
// change its row, or the whole closing is rolled back, so that two terminals
// never settle the same title nor return the same goods twice.

#include "data/batch_file.h"
#include "data/connection.h"

#include <QHash>
#include <QString>

#include <functional>

namespace kv::closing {

// The journal's own last statement. A journal cut short (a full disk, a
// crash while it was written) lacks it even when the cut fell between two
// statements, and is refused whole instead of recording the part before the
// cut. It is checked, never run.
inline const QString kFimDoJournal = QStringLiteral("select 'fim do lote'");

// Ends the journal with kFimDoJournal and finishes the file: flushed, synced
// and closed, each step checked (data::ScriptError when one fails).
void fecha_journal(data::BatchFile& lote);

// Replaces the statement numbered from 1 before it runs (tests only).
using FiltroComando = std::function<QString(int numero, const QString& comando)>;

struct Journal {
    QString arquivo;
    // Statements, as written without their ";", that must change a row, each
    // with what the operator reads when it changes none.
    QHash<QString, QString> devemAlterarLinha;
};

// Syncs the file to disk and runs it. Throws data::ScriptError: for a file
// that is missing, unreadable, empty or cut short, or one that does not end
// with kFimDoJournal, or a database that would misread its texts (nothing
// ran), or for the
// first statement that failed or changed no row when it had to (rolled
// back). Returns how many statements ran.
int executa_journal(data::Connection& shared, const Journal& journal, const FiltroComando& filtro = {});

} // namespace kv::closing
