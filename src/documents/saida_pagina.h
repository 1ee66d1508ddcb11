#pragma once
// Where a composed page document goes: the preview, the default printer or
// files. The terminal chooses by its `preview` setting; tests write PDFs.

#include "documents/pagina.h"

#include "data/connection.h"

namespace kv::documents {

class SaidaPagina {
public:
    virtual ~SaidaPagina() = default;
    // Throws platform::PrintError when the document could not be output.
    virtual void emitir(const DocumentoPagina& documento) = 0;
};

// `path`.`preview`: page documents go to the preview window instead of the
// printer.
bool preview_do_terminal(data::Connection& local);

} // namespace kv::documents
