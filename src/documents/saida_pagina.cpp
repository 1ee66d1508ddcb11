/*
 * Reads `preview` from the `path` table and converts the stored value to bool.
 */
#include "documents/saida_pagina.h"

#include "data/row.h"

namespace kv::documents {

bool preview_do_terminal(data::Connection& local)
{
    return data::variant_to_bool(local.scalar(QStringLiteral("select preview from path")));
}

} // namespace kv::documents
