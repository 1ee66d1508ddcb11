/*
 * Prints an account document in the form the operator picks. The kind comes from the tipoImpressao
 * hook or from the Tfrmtipoimpresso chooser. kTexto80mm builds the text with the terminal's
 * profile, and kGrafico builds a page.
 */
#include "customers/screens/impressao_conta.h"

#include "documents/impressoras_do_terminal.h"
#include "documents/imprimir_documento_texto.h"
#include "documents/screens/frmtipoimpresso.h"
#include "ui/guarda_erro_banco.h"

namespace kv::customers {

void imprimir_conta(QWidget* parent, ContextoConvenio& ctx, const DocumentosConta& documentos)
{
    // The choice is made outside the guard. A value that is neither kTexto80mm nor kGrafico prints
    // nothing.
    const int tipo = ctx.tipoImpressao ? ctx.tipoImpressao(parent) : documents::Tfrmtipoimpresso::escolher(parent);
    app::guarda_erro_banco(ctx.conta.alerts, [&] {
        if (tipo == documents::Tfrmtipoimpresso::kTexto80mm) {
            const documents::PerfilImpressora perfil = documents::perfil_do_terminal(ctx.local);
            documents::imprimir_documento_texto({ctx.local, ctx.conta.shared, ctx.impressora},
                                                documentos.texto(perfil), perfil);
        } else if (tipo == documents::Tfrmtipoimpresso::kGrafico) {
            ctx.paginas.emitir(documentos.pagina());
        }
    });
}

} // namespace kv::customers
