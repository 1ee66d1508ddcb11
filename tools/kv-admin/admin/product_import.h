#pragma once
// Products from a CSV file whose header names `produtos` columns.

#include "data/connection.h"
#include "tools/kv-admin/admin/progress_reporter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv::admin {

struct ImportReport {
    int imported = 0;
    QStringList problems;  // one per skipped row: "Linha 7: ..."
};

// Every good row in one transaction; a row with the wrong number of fields,
// a value its column cannot hold or a control character (a tab or a line
// break inside a quoted field) is reported and skipped, texts longer
// than their column are cut to it. A header naming an unknown column, or a
// file without rows, throws AdminError and imports nothing; so does any
// failure of the database. `progress` follows the rows.
ImportReport import_products(data::Connection& shop, const QByteArray& csv,
                            ProgressReporter& progress = ProgressReporter::silent());

} // namespace kv::admin
