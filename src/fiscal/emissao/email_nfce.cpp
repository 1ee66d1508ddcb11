#include "fiscal/emissao/email_nfce.h"

#include "fiscal/emissao/configuracao_email.h"

namespace kv::fiscal {

bool enviar_email_nfce(data::Connection& loja, platform::MailSender& correio, platform::Alerts& alerts,
                       const QString& destinatario, const DadosEmailNfce& nfce)
{
    if (destinatario.trimmed().isEmpty()) {
        alerts.message(kEmailNaoEnviado);
        return false;
    }
    const ConfiguracaoEmail configuracao = ler_configuracao_email(loja);
    platform::MailMessage mensagem = mensagem_da_loja(configuracao);
    mensagem.recipients = platform::split_mail_addresses(destinatario);
    mensagem.subject = QStringLiteral("NFCe - XML - ") + configuracao.remetenteNome;
    mensagem.bodyLines = {QStringLiteral("NFC-e Nr.%1 Chave NFe%2").arg(nfce.nNF, 6, 10, QLatin1Char('0')).arg(nfce.chave),
                          nfce.textoQrCode};
    if (const auto sistema = loja.query_row(QStringLiteral("select razao,fantasia,telefone from sistema")))
        mensagem.bodyLines += {sistema->toString(QStringLiteral("razao")), sistema->toString(QStringLiteral("fantasia")),
                               sistema->toString(QStringLiteral("telefone"))};
    mensagem.attachments = {nfce.arquivoXml};
    const platform::MailResult resultado = correio.send(configuracao.servidor, mensagem);
    if (!resultado.sent)
        alerts.message_detail(kEmailNaoEnviado, resultado.error);
    return resultado.sent;
}

}  // namespace kv::fiscal
