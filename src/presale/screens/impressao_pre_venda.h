#pragma once
// What the print choices of a stored pre-sale or quote print with. The
// windows only route keys; the terminal says which choices it can print.

#include <QtGlobal>

namespace kv::presale {

enum class ImpressoPreVenda {
    GraficoPrimeiroModelo,  // "1 - Gráfico A4 - 1º modelo" / the quote's "1 - Gráfico padrão"
    Mini80mm,               // "2 - Mini Impressora 80 mm"
    GraficoA4,              // "3 - Gráfico A4"
    Matricial80Colunas,     // "4 - Matricial 80 colunas"
    Ticket80mm,             // "5 - TICKET 80 mm"
    Pdf,                    // "PRE-<numero>.pdf" / "ORC-<numero>.pdf"
    Email,
};

class ImpressaoPreVenda {
public:
    virtual ~ImpressaoPreVenda() = default;
    // Whether this terminal prints the choice (for a quote when `orcamento`).
    virtual bool oferece(ImpressoPreVenda impresso, bool orcamento) const = 0;
    // Throws documents::DocumentoIndisponivel when the record has nothing to
    // print, platform::PrintError when the printer refused the job.
    virtual void imprimir(ImpressoPreVenda impresso, qint64 numero, bool orcamento) = 0;
};

} // namespace kv::presale
