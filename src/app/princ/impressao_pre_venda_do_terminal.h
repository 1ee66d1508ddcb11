#pragma once
// The print choices of stored pre-sales and quotes this terminal prints:
// the pre-sale ticket on the receipt printer. The other layouts say they
// are not available here yet.

#include "app/princ/documentos_do_terminal.h"
#include "presale/screens/impressao_pre_venda.h"

namespace kv::app {

class ImpressaoPreVendaDoTerminal final : public presale::ImpressaoPreVenda {
public:
    explicit ImpressaoPreVendaDoTerminal(DocumentosDoTerminal& documentos) : documentos_(documentos) {}

    bool oferece(presale::ImpressoPreVenda impresso, bool orcamento) const override
    {
        return impresso == presale::ImpressoPreVenda::Ticket80mm && !orcamento;
    }
    void imprimir(presale::ImpressoPreVenda impresso, qint64 numero, bool orcamento) override
    {
        if (oferece(impresso, orcamento))
            documentos_.imprimir_ticket_pre_venda(numero);
    }

private:
    DocumentosDoTerminal& documentos_;
};

} // namespace kv::app
