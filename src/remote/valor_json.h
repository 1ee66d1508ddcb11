#pragma once
// The members of the flat JSON answers of the lookup service, read as the
// service writes them: by a plain scan, no escape sequence interpreted.

#include <QString>

namespace kv::remote {

enum class TipoValorJson {
    Texto,    // "name":"value"
    Simples,  // "name":123, true, null: the bare characters
};

// The value of the first member `name` whose closing quote is directly
// followed by a colon; empty when there is none. A text value runs from
// the next double quote to the one after it (blanks after the colon are
// skipped that way); a bare value runs from the colon to the first comma or
// closing brace, blanks kept. Both stop at the end of the text.
QString valor_json(const QString& nome, const QString& texto, TipoValorJson tipo = TipoValorJson::Texto);

} // namespace kv::remote
