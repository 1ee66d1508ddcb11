#pragma once
// Word-prefix search of products, backed by an index on both engines: every
// word the operator types must begin some word of the product's references,
// barcode, description, brand, line or application text.

#include "data/catalogue/engine.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <string_view>

namespace kv::data {

inline constexpr std::string_view kProductTable = "produtos";

struct TextSearch {
    QString where;        // condition on `produtos` (unqualified), with ? placeholders
    QVariantList values;  // bound in order
};

// Typed text is split into words of letters and digits; everything else
// (quotes, "%", "_", "*", "-", operators of the engines' search syntax) only
// separates words and is never interpreted. Case and accents are ignored.
// Text without any word gives a condition that matches no product.
TextSearch product_text_search(const QString& typed, Engine engine);

// The index and, on SQLite, the triggers that keep it in step with the table.
QStringList product_text_search_objects(Engine engine);
QStringList drop_product_text_search_objects(Engine engine);

// For loading many products at once: keeping the index row by row costs far
// more than building it once over the whole table. Suspend before the load
// and rebuild after it, both inside the load's transaction, so that a failed
// load leaves the index as it was and no other connection ever sees the
// table without it. On PostgreSQL the index is dropped, which locks the
// table against readers until the transaction ends.
QStringList suspend_product_text_search(Engine engine);
QStringList rebuild_product_text_search(Engine engine);

} // namespace kv::data
