/*
 * Imports `produtos` rows from CSV. The first record is the header, mapped to column definitions,
 * and any unknown, picture or repeated column rejects the whole file before a row is read. Each
 * later record is checked and converted field by field; bad rows become entries in the report
 * while good ones go to a bulk inserter, all inside one transaction that also pauses and rebuilds
 * the text-search index.
 */
#include "tools/kv-admin/admin/product_import.h"

#include "core/text.h"
#include "data/catalogue/catalogue.h"
#include "data/transaction.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/csv.h"
#include "tools/kv-admin/admin/field_parsing.h"
#include "tools/kv-admin/admin/product_search_index_pause.h"
#include "tools/kv-admin/admin/row_writer.h"

#include <algorithm>

namespace kv::admin {

namespace {

// Stored cleaned, as every description the terminal writes.
bool is_cleaned_text(const data::ColumnDef& column)
{
    // These two lose their accents before being fitted to the column.
    return column.name == "descricao" || column.name == "marca";
}

std::vector<const data::ColumnDef*> header_columns(const data::TableDef& table, const QStringList& header)
{
    std::vector<const data::ColumnDef*> columns;
    QStringList unknown;
    for (const QString& name : header) {
        const data::ColumnDef* column = data::find_column(table, name.trimmed().toStdString());
        // Graphic columns are refused as if unknown. Unknown names are gathered so one error lists
        // them all, while a repeated column throws at once; names are trimmed, so " marca" and
        // "marca" repeat each other.
        if (!column || column->type == data::ColumnType::Graphic) {
            unknown << name.trimmed();
            continue;
        }
        for (const data::ColumnDef* seen : columns)
            if (seen == column)
                throw AdminError(QStringLiteral("A coluna \"%1\" aparece duas vezes no cabeçalho; nada foi importado.")
                                     .arg(name.trimmed()));
        columns.push_back(column);
    }
    if (!unknown.isEmpty())
        throw AdminError(QStringLiteral("Coluna(s) desconhecida(s) na tabela produtos: %1; nada foi importado.")
                             .arg(unknown.join(QStringLiteral(", "))));
    return columns;
}

QString name_of(const data::ColumnDef& column)
{
    return QString::fromUtf8(column.name.data(), qsizetype(column.name.size()));
}

// The row's values, or the reason it is skipped.
std::optional<QVariantList> row_values(const CsvRecord& record, const std::vector<const data::ColumnDef*>& columns,
                                      QString* problem)
{
    // Only the first problem of a row is reported, since each check returns at once.
    if (record.fields.size() != qsizetype(columns.size())) {
        *problem = QStringLiteral("Linha %1: %2 campos, o cabeçalho tem %3.")
                       .arg(record.line)
                       .arg(record.fields.size())
                       .arg(columns.size());
        return std::nullopt;
    }
    QVariantList values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const data::ColumnDef& column = *columns[i];
        const QString& text = record.fields[qsizetype(i)];
        // A quoted field keeps its tabs and line breaks; no stored text holds
        // one, and the sales that copy it would have to be written with it.
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; })) {
            *problem = QStringLiteral("Linha %1: \"%2\" tem tabulação, quebra de linha ou outro caractere de controle.")
                           .arg(record.line)
                           .arg(name_of(column));
            return std::nullopt;
        }
        // parse_field gives nothing when the text does not fit the type; a null value it returns
        // is passed through unchanged, as is every non-text value.
        const std::optional<QVariant> value = parse_field(text, column.type);
        if (!value) {
            *problem = QStringLiteral("Linha %1: valor inválido para \"%2\": \"%3\".")
                           .arg(record.line)
                           .arg(name_of(column), text);
            return std::nullopt;
        }
        if (column.type == data::ColumnType::Text && !value->isNull()) {
            const QString cleaned = is_cleaned_text(column) ? core::remove_acentos(value->toString()) : value->toString();
            // Cleaning comes before fitting, so the width applies to the unaccented text.
            values << data::fit_to_column("produtos", column.name, cleaned);
        } else {
            values << *value;
        }
    }
    return values;
}

} // namespace

ImportReport import_products(data::Connection& shop, const QByteArray& csv, ProgressReporter& progress)
{
    const std::vector<CsvRecord> records = parse_csv(csv);
    if (records.empty())
        throw AdminError(QStringLiteral("O arquivo está vazio: falta o cabeçalho com os nomes das colunas."));
    const data::TableDef* table = data::find_table("produtos");
    const std::vector<const data::ColumnDef*> columns = header_columns(*table, records.front().fields);

    QStringList names;
    for (const data::ColumnDef* column : columns)
        names << name_of(*column);

    // Counts every data record, skipped ones included; it sizes both the progress and the pause's
    // decision. A header alone gives 0: nothing is inserted and the index stays untouched.
    const qint64 rows = qint64(records.size()) - 1;
    ImportReport report;
    // The pause must start inside this transaction and before the first insert; the inserter is
    // flushed before rebuild so the index covers every new row, and the commit comes last.
    data::Transaction transaction(shop);
    ProductSearchIndexPause index_pause(shop, rows);
    BulkInserter inserter(shop, QStringLiteral("produtos"), names);
    progress.start(QStringLiteral("Importando produtos"), rows);
    for (std::size_t r = 1; r < records.size(); ++r) {
        QString problem;
        if (const auto values = row_values(records[r], columns, &problem)) {
            inserter.add(*values);
            ++report.imported;
        } else {
            report.problems << problem;
        }
        progress.advance();
    }
    inserter.flush();
    progress.finish();
    index_pause.rebuild(progress);
    transaction.commit();
    return report;
}

} // namespace kv::admin
