#pragma once

#include "data/connection.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace kv::data {

// One statement parsed once and run many times with new values, for loads
// of many rows: the engine spends its time on the rows instead of reading
// the same text again. Failures throw DbError and mark the connection's
// transaction as failed, as Connection::exec does.
class PreparedStatement {
public:
    PreparedStatement(Connection& connection, const QString& sql);
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Values for the statement's '?' in order; returns the rows changed.
    qint64 exec(const QVariantList& binds);

private:
    Connection& connection_;
    QString sql_;
    QSqlQuery query_;
};

} // namespace kv::data
