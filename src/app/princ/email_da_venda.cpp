/*
 * Finds the sale's e-mail details, attaches its page receipt exported as a PDF, opens the e-mail
 * window in free mode and deletes the attachment once that window closes.
 */
#include "app/princ/email_da_venda.h"

#include "documents/email_venda.h"

#include <QFile>

namespace kv::app {

void enviar_email_da_venda(QWidget* parent, TerminalDoEmail t, documents::DocumentosPaginaDaVenda& paginas,
                           qint64 numero)
{
    const std::optional<documents::EmailVenda> email = documents::email_da_venda(t.dados.shared(), numero);
    // With no sale under `numero`, the operator hears a beep and sees the not-found message, and
    // no PDF is made.
    if (!email) {
        t.alerts.beep();
        t.alerts.message(documents::kMovimentoNaoEncontrado);
        return;
    }
    fiscal::EnvioEmail envio;
    envio.modo = fiscal::ModoEmail::Livre;
    envio.cliente = email->cliente;
    envio.assunto = email->assunto;
    envio.corpo = email->corpo;
    envio.anexos = {paginas.exportar_comprovante_pdf(numero)};
    abrir_envio_email(parent, t, envio);
    // Removal runs after the modal window has returned, whether the mail went out or not.
    QFile::remove(envio.anexos.first());
}

} // namespace kv::app
