#pragma once

#include "data/connection.h"

#include <QFile>
#include <QString>

namespace kv::data {

// "cupom_" + the sale number in 9 digits + ".txt": the journal of a closing.
QString cupom_batch_name(qint64 numero);
// "pre_" + the pre-sale number in 9 digits + ".txt".
QString pre_batch_name(qint64 numero);

// The statements of one operation, written line by line to a file in the
// terminal's "temp" folder and then run as one script. The executed file
// stays as the operation's journal.
//
// Each operation starts a fresh file: one left over under the same name (a
// journal of an earlier run, or a file a crash cut short) is never appended
// to nor replayed; it is renamed aside to name + ".1" (".2", ... when taken)
// and kept for inspection.
class BatchFile {
public:
    BatchFile(const QString& folder, const QString& name);
    BatchFile(const BatchFile&) = delete;
    BatchFile& operator=(const BatchFile&) = delete;

    QString path() const { return file_.fileName(); }
    // Where a left-over file went; empty when there was none.
    const QString& set_aside() const { return setAside_; }

    // One line holding one or more complete statements; the last one gets
    // its ";" when the caller left it out. Throws ScriptError when the line
    // cannot be written, std::invalid_argument for a line break inside.
    void append(const QString& statements);

    // Flushes, syncs and closes the file, every step checked: a full disk or
    // an I/O error throws ScriptError here rather than leave a journal whose
    // last part was silently dropped. Appending afterwards throws
    // std::logic_error; finishing again does nothing.
    void finish();

    // Finishes the file (when not yet done), then runs it in one transaction.
    // A batch that ran is done: appending or running it again throws
    // std::logic_error. A failed run kept nothing and may be repeated.
    int run(Connection& connection);

private:
    QFile file_;
    QString setAside_;
    bool finished_ = false;
    bool ran_ = false;
};

} // namespace kv::data
