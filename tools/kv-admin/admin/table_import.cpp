/*
 * Imports CSV rows into a catalogue table, checking every row before writing any of them.
 * header_columns maps the header to column definitions. parse_row then checks and converts each
 * record, and KeyCheck refuses keys that are empty, already stored or repeated in the file.
 * Accepted rows get the defaults appended and are bulk-inserted within one immediate transaction.
 * If a row was refused and skipBad is false, nothing is inserted. A product import pauses the
 * search index during the load and rebuilds it before the commit.
 */
#include "tools/kv-admin/admin/table_import.h"

#include "core/text.h"
#include "data/catalogue/catalogue.h"
#include "data/transaction.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/csv.h"
#include "tools/kv-admin/admin/field_parsing.h"
#include "tools/kv-admin/admin/product_search_index_pause.h"
#include "tools/kv-admin/admin/row_writer.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace kv::admin {

namespace {

using S = QString;

// Money, quantities and rates of a shop stay far below this; a larger
// number is a slip (a barcode in the price column).
constexpr double kLargestNumber = 999999999.0;

QString name_of(const data::ColumnDef& column)
{
    // Catalogue names are UTF-8 bytes given by pointer and size, not null-terminated text.
    return QString::fromUtf8(column.name.data(), qsizetype(column.name.size()));
}

QString table_name(const ImportRules& rules)
{
    return QString::fromLatin1(rules.table);
}

std::vector<const data::ColumnDef*> header_columns(const data::TableDef& table, const QStringList& header)
{
    std::vector<const data::ColumnDef*> columns;
    QStringList unknown;
    for (const QString& name : header) {
        // Names are matched after trimming. Graphic columns are counted as unknown, since a text
        // field cannot fill them.
        const data::ColumnDef* column = data::find_column(table, name.trimmed().toStdString());
        if (!column || column->type == data::ColumnType::Graphic) {
            unknown << name.trimmed();
            continue;
        }
        // A repeated column is refused at once. Unknown names are collected instead, so that one
        // message lists all of them.
        if (std::find(columns.begin(), columns.end(), column) != columns.end())
            throw AdminError(S("A coluna \"%1\" aparece duas vezes no cabeçalho; nada foi importado.").arg(name.trimmed()));
        columns.push_back(column);
    }
    if (!unknown.isEmpty())
        throw AdminError(S("Coluna(s) desconhecida(s) na tabela %1: %2; nada foi importado.")
                             .arg(QString::fromUtf8(table.name.data(), qsizetype(table.name.size())),
                                  unknown.join(S(", "))));
    return columns;
}

bool has_control_character(const QString& text)
{
    // Anything below 0x20, which includes tab, CR and LF, and also DEL.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

int width_of(const data::ColumnDef& column)
{
    // A width of zero or less means open text, limited by kOpenTextWidth.
    return column.width > 0 ? column.width : data::kOpenTextWidth;
}

// Why the value cannot go into the column; empty when it can.
QString value_problem(const data::ColumnDef& column, const QVariant& value, const ImportRules& rules)
{
    const QString name = name_of(column);
    // An empty value always fits here; the key check deals with an empty key separately.
    if (value.isNull())
        return {};
    if (column.type == data::ColumnType::Text && value.toString().size() > width_of(column))
        return S("\"%1\" tem %2 caracteres; a coluna guarda %3.").arg(name).arg(value.toString().size()).arg(width_of(column));
    const bool numeric = column.type == data::ColumnType::Float || column.type == data::ColumnType::Integer ||
                         column.type == data::ColumnType::AutoInc;
    if (!numeric)
        return {};
    // The checks run in order. A price of -5 fails because the column is not signed; a barcode
    // such as 7891234567890 typed into a price column fails the range test.
    const double number = value.toDouble();
    if (number < 0 && !rules.signedColumns.contains(name))
        return S("\"%1\" não pode ser negativo: %2.").arg(name).arg(number);
    if (rules.percentColumns.contains(name) && number > 100)
        return S("\"%1\" é um percentual e passa de 100: %2.").arg(name).arg(number);
    if (std::abs(number) > kLargestNumber)
        return S("\"%1\" fora da faixa aceita: %2.").arg(name).arg(number);
    return {};
}

struct ParsedRow {
    QVariantList values;
    QString problem;
};

ParsedRow parse_row(const CsvRecord& record, const std::vector<const data::ColumnDef*>& columns,
                    const ImportRules& rules)
{
    // A record with the wrong field count is refused before any field is parsed.
    if (record.fields.size() != qsizetype(columns.size()))
        return {{}, S("%1 campos, o cabeçalho tem %2.").arg(record.fields.size()).arg(columns.size())};
    ImportRow row;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const data::ColumnDef& column = *columns[i];
        const QString& text = record.fields[qsizetype(i)];
        // A quoted field keeps its tabs and line breaks; no stored text holds
        // one, and the sales that copy it would have to be written with it.
        if (has_control_character(text))
            return {{}, S("\"%1\" tem tabulação, quebra de linha ou outro caractere de controle.").arg(name_of(column))};
        // parse_field gives no value when the text cannot be read as the column's type.
        std::optional<QVariant> value = parse_field(text, column.type);
        if (!value)
            return {{}, S("valor inválido para \"%1\": \"%2\".").arg(name_of(column), text)};
        // Trimming and accent removal apply only to non-null text, after parsing.
        if (column.type == data::ColumnType::Text && !value->isNull()) {
            const QString trimmed = value->toString().trimmed();
            *value = rules.cleanedColumns.contains(name_of(column)) ? core::remove_acentos(trimmed) : trimmed;
        }
        row.insert(name_of(column), *value);
    }
    // checkRow may change the row's values, and the width and range limits below are checked
    // against the changed values.
    if (rules.checkRow)
        if (const QString problem = rules.checkRow(row); !problem.isEmpty())
            return {{}, problem};
    QVariantList values;
    // The values follow the header's column order, matching the first entries of `names` in
    // import_table.
    for (const data::ColumnDef* column : columns) {
        const QVariant value = row.value(name_of(*column));
        if (const QString problem = value_problem(*column, value, rules); !problem.isEmpty())
            return {{}, problem};
        values << value;
    }
    return {values, {}};
}

// The table's key column when the file gives it: every row must fill it
// with a number no other row of the file nor of the shop holds.
class KeyCheck {
public:
    KeyCheck(data::Connection& shop, const data::TableDef& table, const std::vector<const data::ColumnDef*>& columns)
    {
        // The check applies only to a single-column key; when the file leaves the key column out,
        // index_ stays -1 and every row passes.
        if (table.primaryKey.size() != 1)
            return;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i]->name == table.primaryKey.front())
                index_ = qsizetype(i);
        if (index_ < 0)
            return;
        name_ = name_of(*columns[std::size_t(index_)]);
        // Every stored key is read once, inside the import's transaction.
        for (const data::Row& row : shop.query(S("select %1 from %2").arg(name_, QString::fromUtf8(table.name.data(), qsizetype(table.name.size())))))
            stored_.insert(row.value(0).toLongLong());
    }

    QString problem(const QVariantList& values)
    {
        if (index_ < 0)
            return {};
        const QVariant key = values[index_];
        if (key.isNull())
            return S("\"%1\" vazio: preencha-o em todas as linhas ou tire a coluna do arquivo para numerar "
                     "automaticamente.").arg(name_);
        const qint64 number = key.toLongLong();
        if (number <= 0)
            return S("\"%1\" deve ser maior que zero: %2.").arg(name_).arg(number);
        // Stored keys are tested before the file's own, and a repeat names the line where the key
        // first appeared.
        if (stored_.contains(number))
            return S("\"%1\" %2 já existe na loja.").arg(name_).arg(number);
        if (inFile_.contains(number))
            return S("\"%1\" %2 repetido (linha %3).").arg(name_).arg(number).arg(inFile_.value(number));
        return {};
    }

    void seen(const QVariantList& values, int line)
    {
        // seen is called only for accepted rows, so a refused row's key does not block a later
        // row.
        if (index_ >= 0)
            inFile_.insert(values[index_].toLongLong(), line);
    }

private:
    qsizetype index_ = -1;
    QString name_;
    QSet<qint64> stored_;
    QHash<qint64, int> inFile_;
};

} // namespace

ImportReport import_table(data::Connection& shop, const QByteArray& csv, const ImportRules& rules, bool skipBad,
                          ProgressReporter& progress)
{
    const std::vector<CsvRecord> records = parse_csv(csv);
    // The first record is the header.
    if (records.empty())
        throw AdminError(S("O arquivo está vazio: falta o cabeçalho com os nomes das colunas."));
    // rules.table must name a table of the catalogue, because the pointer is used without a check.
    const data::TableDef* table = data::find_table(rules.table);
    const std::vector<const data::ColumnDef*> columns = header_columns(*table, records.front().fields);
    QStringList names;
    for (const data::ColumnDef* column : columns)
        names << name_of(*column);
    QVariantList defaults;
    // A default is used only for a column the header leaves out. QMap iterates in key order, and
    // names and defaults are appended in that same order, so they stay aligned.
    for (auto it = rules.defaults.begin(); it != rules.defaults.end(); ++it) {
        if (!names.contains(it.key())) {
            names << it.key();
            defaults << it.value();
        }
    }

    ImportReport report;
    // The header does not count as a row read.
    report.read = int(records.size()) - 1;
    // The transaction begins before KeyCheck reads the stored keys, so those reads and the inserts
    // share one transaction.
    data::Transaction transaction(shop, data::Transaction::Mode::Immediate);
    KeyCheck keys(shop, *table, columns);
    std::vector<QVariantList> accepted;
    for (std::size_t r = 1; r < records.size(); ++r) {
        ParsedRow row = parse_row(records[r], columns, rules);
        if (row.problem.isEmpty())
            row.problem = keys.problem(row.values);
        if (!row.problem.isEmpty()) {
            report.problems << S("Linha %1: %2").arg(records[r].line).arg(row.problem);
            continue;
        }
        keys.seen(row.values, records[r].line);
        accepted.push_back(row.values + defaults);
    }
    // With refused rows and no skipBad, the report returns before anything is inserted.
    if (!report.problems.isEmpty() && !skipBad)
        return report;

    std::unique_ptr<ProductSearchIndexPause> indexPause;
    if (rules.productSearchIndex)
        indexPause = std::make_unique<ProductSearchIndexPause>(shop, qint64(accepted.size()));
    BulkInserter inserter(shop, table_name(rules), names);
    progress.start(S("Importando %1").arg(table_name(rules)), qint64(accepted.size()));
    for (const QVariantList& values : accepted) {
        inserter.add(values);
        progress.advance();
    }
    // The flush writes the rows still buffered before the progress ends and before the commit.
    inserter.flush();
    progress.finish();
    if (indexPause)
        indexPause->rebuild(progress);
    // The commit comes only after the index rebuild, and written is set only once the commit has
    // returned.
    transaction.commit();
    report.written = int(accepted.size());
    return report;
}

} // namespace kv::admin
