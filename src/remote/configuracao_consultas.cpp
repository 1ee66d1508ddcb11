#include "remote/configuracao_consultas.h"

#include <QRegularExpression>

namespace kv::remote {
namespace {

// Only a name or an IPv4 address: anything else in the setting (a path, a
// user, a port) would change where the requests go.
QString host_valido(const QString& texto)
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    const QString host = texto.trimmed();
    return nome.match(host).hasMatch() ? host : QString();
}

int porta_valida(const data::Row& path, const QString& coluna, int padrao)
{
    const int porta = path.toInt(coluna);
    return porta > 0 && porta < 65536 ? porta : padrao;
}

} // namespace

QByteArray ConfiguracaoConsultas::url_enderecos() const
{
    return "http://" + host.toLatin1() + ':' + QByteArray::number(porta_cep);
}

QByteArray ConfiguracaoConsultas::url_empresa() const
{
    return "http://" + host.toLatin1() + ':' + QByteArray::number(porta_empresa);
}

ConfiguracaoConsultas ler_configuracao_consultas(data::Connection& local)
{
    ConfiguracaoConsultas c;
    const std::optional<data::Row> path = local.query_row(
        QStringLiteral("select host_dez_ws,KV_chave_acesso_servico,KV_token_consulta,KV_porta_consulta_empresa,"
                       "KV_porta_consulta_cep,KV_Enviar_XML_Servico from path"));
    if (!path)
        return c;
    c.host = host_valido(path->toString(QStringLiteral("host_dez_ws")));
    const QString chave = path->toString(QStringLiteral("KV_chave_acesso_servico")).trimmed();
    if (!chave.isEmpty())
        c.chave_acesso_servico = chave;
    const QString constante = path->toString(QStringLiteral("KV_token_consulta")).trimmed();
    if (!constante.isEmpty())
        c.constante_token = constante;
    c.porta_empresa = porta_valida(*path, QStringLiteral("KV_porta_consulta_empresa"), c.porta_empresa);
    c.porta_cep = porta_valida(*path, QStringLiteral("KV_porta_consulta_cep"), c.porta_cep);
    c.enviar_xml = path->toBool(QStringLiteral("KV_Enviar_XML_Servico"));
    return c;
}

} // namespace kv::remote
