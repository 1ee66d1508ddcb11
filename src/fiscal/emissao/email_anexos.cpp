#include "fiscal/emissao/email_anexos.h"

#include "fiscal/emissao/configuracao_email.h"

namespace kv::fiscal {

platform::MailResult enviar_email_anexos(data::Connection& loja, platform::MailSender& correio, const QString& assunto,
                                         const QString& endereco, const QStringList& anexos, const QStringList& corpo)
{
    const ConfiguracaoEmail configuracao = ler_configuracao_email(loja);
    platform::MailMessage mensagem = mensagem_da_loja(configuracao);
    mensagem.recipients = platform::split_mail_addresses(endereco);
    mensagem.copyRecipient = configuracao.copia;
    mensagem.subject = assunto;
    mensagem.bodyLines = corpo;
    mensagem.attachments = anexos;
    return correio.send(configuracao.servidor, mensagem);
}

}  // namespace kv::fiscal
