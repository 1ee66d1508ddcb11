#include "fiscal/emissao/configuracao_email.h"

namespace kv::fiscal {

platform::MailSecurity seguranca_email(bool smtp_ssl, bool smtp_tls)
{
    if (smtp_ssl)
        return platform::MailSecurity::ImplicitTls;
    if (smtp_tls)
        return platform::MailSecurity::StartTls;
    return platform::MailSecurity::None;
}

ConfiguracaoEmail ler_configuracao_email(data::Connection& loja)
{
    ConfiguracaoEmail configuracao;
    if (const auto confignf = loja.query_row(
            QStringLiteral("select smtp_host,smtp_porta,smtp_user,smtp_senha,smtp_cc,smtp_ssl,smtp_tls from confignf"))) {
        platform::MailServer& servidor = configuracao.servidor;
        servidor.host = confignf->toString(QStringLiteral("smtp_host")).trimmed();
        servidor.security =
            seguranca_email(confignf->toBool(QStringLiteral("smtp_ssl")), confignf->toBool(QStringLiteral("smtp_tls")));
        const QString porta = confignf->toString(QStringLiteral("smtp_porta")).trimmed();
        if (porta.isEmpty())
            servidor.port = servidor.security == platform::MailSecurity::ImplicitTls ? 465 : 25;
        else
            servidor.port = porta.toInt();  // 0 when it is not a number
        servidor.user = confignf->toString(QStringLiteral("smtp_user")).trimmed();
        servidor.password = confignf->toString(QStringLiteral("smtp_senha"));
        configuracao.remetenteEndereco = servidor.user;
        configuracao.copia = confignf->toString(QStringLiteral("smtp_cc")).trimmed();
    }
    configuracao.remetenteNome = loja.scalar(QStringLiteral("select fantasia from sistema")).toString().trimmed();
    return configuracao;
}

platform::MailMessage mensagem_da_loja(const ConfiguracaoEmail& configuracao)
{
    platform::MailMessage mensagem;
    mensagem.senderName = configuracao.remetenteNome;
    mensagem.senderAddress = configuracao.remetenteEndereco;
    return mensagem;
}

}  // namespace kv::fiscal
