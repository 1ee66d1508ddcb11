#pragma once
// Where a composed page document goes: the preview, the default printer or
// files. The terminal chooses by its `preview` setting; tests write PDFs.

#include "documents/pagina.h"

namespace kv::documents {

class SaidaPagina {
public:
    virtual ~SaidaPagina() = default;
    // Throws platform::PrintError when the document could not be output.
    virtual void emitir(const DocumentoPagina& documento) = 0;
};

} // namespace kv::documents
