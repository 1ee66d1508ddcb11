#pragma once
// Inserting rows by column name, values always bound. Names are written
// the way the catalogue's DDL wrote them, so mixed-case and reserved names
// ("user", "similar") work on both engines.

#include "data/connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace kv::data {
class PreparedStatement;
}

namespace kv::admin {

using Fields = std::vector<std::pair<QString, QVariant>>;

void insertRow(data::Connection& connection, const QString& table, const Fields& fields);

// The key the engine assigned to the row's autoinc column.
qint64 insert_row_returning_key(data::Connection& connection, const QString& table, const Fields& fields,
                             const QString& keyColumn);

// Many rows of the same columns through one statement prepared once and run
// again for each batch; on PostgreSQL a batch is many rows, far fewer round
// trips than a row at a time.
class BulkInserter {
public:
    BulkInserter(data::Connection& connection, const QString& table, const QStringList& columns);
    BulkInserter(const BulkInserter&) = delete;
    BulkInserter& operator=(const BulkInserter&) = delete;
    ~BulkInserter();

    // Values in the order of the columns.
    void add(const QVariantList& values);
    // Writes what is pending; call before the transaction commits.
    void flush();
    qint64 written() const { return written_; }

private:
    QString statement_for(int rows) const;

    data::Connection& connection_;
    QString head_;
    QString rowPlaceholders_;
    int columnCount_;
    int rowsPerStatement_;
    std::unique_ptr<data::PreparedStatement> fullStatement_;  // prepared at the first full batch
    QVariantList pending_;
    qint64 written_ = 0;
};

} // namespace kv::admin
