#include "tools/kv-admin/admin/csv.h"

#include "tools/kv-admin/admin/admin_error.h"

#include <QStringDecoder>

namespace kv::admin {

namespace {

QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QChar separator_of(const QString& text)
{
    const qsizetype end = text.indexOf(u'\n');
    return text.left(end < 0 ? text.size() : end).contains(u';') ? QChar(u';') : QChar(u',');
}

bool is_blank(const CsvRecord& record)
{
    return record.fields.size() == 1 && record.fields.front().trimmed().isEmpty();
}

} // namespace

std::vector<CsvRecord> parse_csv(const QByteArray& bytes)
{
    const QString text = decode(bytes);
    const QChar separator = separator_of(text);
    std::vector<CsvRecord> records;
    CsvRecord record{1, {}};
    QString field;
    bool quoted = false;
    int line = 1;
    const auto end_record = [&](int nextLine) {
        record.fields << field;
        field.clear();
        if (!is_blank(record))
            records.push_back(record);
        record = CsvRecord{nextLine, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            record.fields << field;
            field.clear();
        } else if (c == u'\n') {
            ++line;
            end_record(line);
        } else if (c != u'\r') {
            field += c;
        }
    }
    if (quoted)
        throw AdminError(QStringLiteral("Linha %1: aspas abertas e não fechadas até o fim do arquivo.").arg(record.line));
    if (!field.isEmpty() || !record.fields.isEmpty())
        end_record(line);
    return records;
}

} // namespace kv::admin
