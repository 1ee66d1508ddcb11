#pragma once
// Reading CSV files as spreadsheets write them: fields separated by ";" (the
// usual choice where "," is the decimal comma) or ",", optionally quoted
// with "" inside quotes, quoted fields may span lines.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace kv::admin {

struct CsvRecord {
    int line = 0;  // where the record begins, counting from 1
    QStringList fields;
};

// UTF-8 (with or without a byte-order mark), or Windows Latin-1 when the
// bytes are not valid UTF-8. Blank lines are left out. The separator is ";"
// when the first line holds one, else ",". A quote left open throws
// AdminError.
std::vector<CsvRecord> parse_csv(const QByteArray& bytes);

} // namespace kv::admin
