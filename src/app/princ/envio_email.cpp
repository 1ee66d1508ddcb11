/*
 * Opens the modal e-mail window with a curl-based mail sender that lives only while the window is
 * open.
 */
#include "app/princ/envio_email.h"

#include "platform/curl_mail_sender.h"

namespace kv::app {

void abrir_envio_email(QWidget* parent, TerminalDoEmail t, const fiscal::EnvioEmail& envio)
{
    platform::CurlMailSender correio(t.clock);
    fiscal::Tfrmemailnfce janela(t.dados.shared(), correio, t.alerts, envio, parent);
    janela.exec();
}

} // namespace kv::app
