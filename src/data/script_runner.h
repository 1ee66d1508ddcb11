#pragma once

#include "data/connection.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace kv::data {

// A script that did not run to its end. Nothing of it was kept: either it
// never started (file missing, unreadable, empty or cut short) or its
// transaction was rolled back.
class ScriptError : public std::runtime_error {
public:
    // statement_number counts from 1; 0 when the fault is in the file itself.
    ScriptError(QString message, int statement_number = 0, QString statement = {},
                QString engine_message = {}, bool lockTimeout = false);

    QString message() const { return QString::fromStdString(what()); }
    int statement_number() const { return statementNumber_; }
    const QString& statement() const { return statement_; }
    const QString& engine_message() const { return engineMessage_; }
    bool lockTimeout() const { return lockTimeout_; }

private:
    int statementNumber_;
    QString statement_;
    QString engineMessage_;
    bool lockTimeout_;
};

// Throws ScriptError unless texts in quotes are read as written: on
// PostgreSQL, standard_conforming_strings must be on for the journal's
// literals to mean what the literal writer meant (the connection sets it; a
// later SET may have changed it).
void require_standard_strings(Connection& connection);

// Runs the statements in order inside one transaction (a write lock taken
// up front) and commits only when all of them succeeded; the first failure
// rolls everything back. Returns how many statements ran.
int run_statements(Connection& connection, const QStringList& statements);

// A journal file: every statement ends with ";", so a file cut short by a
// crash or a full disk is refused rather than run in part.
int run_script_file(Connection& connection, const QString& path);

} // namespace kv::data
