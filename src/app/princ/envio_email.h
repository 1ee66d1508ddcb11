#pragma once
// The e-mail window of the running terminal: the shop's mail settings, the
// address proposed from the customer's register, the sending.

#include "data/data_module.h"
#include "fiscal/screens/frmemailnfce.h"
#include "platform/alerts.h"
#include "platform/clock.h"

class QWidget;

namespace kv::app {

struct TerminalDoEmail {
    data::DataModule& dados;
    platform::Alerts& alerts;
    const platform::Clock& clock;
};

void abrir_envio_email(QWidget* parent, TerminalDoEmail terminal, const fiscal::EnvioEmail& envio);

} // namespace kv::app
