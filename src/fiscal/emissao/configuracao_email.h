#pragma once
// The shop's mail settings: the server and login of `confignf` (the password
// is `confignf`.`smtp_senha`), the shop's trade name as the sender's name.

#include "data/connection.h"
#include "platform/mail_sender.h"

#include <QString>

namespace kv::fiscal {

struct ConfiguracaoEmail {
    platform::MailServer servidor;
    QString remetenteNome;      // `sistema`.`fantasia`
    QString remetenteEndereco;  // `confignf`.`smtp_user`, the login as well
    QString copia;              // `confignf`.`smtp_cc`; empty: none
};

// `smtp_ssl` is TLS from the first byte, `smtp_tls` STARTTLS; with both the
// first wins, and only with neither is the connection plain. An empty port
// is the usual one of the chosen form (465 for TLS, 25 otherwise); one that
// is not a number is kept as 0, which the sender refuses.
platform::MailSecurity seguranca_email(bool smtp_ssl, bool smtp_tls);
ConfiguracaoEmail ler_configuracao_email(data::Connection& loja);

// A message from the shop: its sender filled, the rest left to the caller.
platform::MailMessage mensagem_da_loja(const ConfiguracaoEmail& configuracao);

}  // namespace kv::fiscal
