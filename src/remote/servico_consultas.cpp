/*
 * Builds the lookup service's requests and copies its answers into the records. A company lookup
 * posts a form-encoded XML request that carries a time-based token, then reads the XML answer
 * element by element. An address lookup puts a percent-encoded JSON object in the URL and reads
 * the flat JSON answer with valor_json. When there is no service, or the exchange fails or is not
 * a 200, the preset failure answer is read in place of a body.
 */
#include "remote/servico_consultas.h"

#include "core/inscricao_estadual.h"
#include "platform/file_service_protocol.h"
#include "platform/service_http_client.h"
#include "remote/documentos_consulta.h"
#include "remote/valor_json.h"

#include <QFile>
#include <QFileInfo>

namespace kv::remote {
namespace {

// 1 << 20 is 1,048,576, given to every ClienteHttpServico built here.
constexpr qint64 kMaxResposta = 1 << 20;

// A JSON text member's value: quotes, backslashes and control characters
// escaped, so that typed text stays one value.
QByteArray texto_json(const QString& texto)
{
    QByteArray out = "\"";
    for (const char c : texto.toUtf8()) {
        if (c == '"' || c == '\\')
            out += '\\' + QByteArray(1, c);
        else if (static_cast<unsigned char>(c) < 0x20)
            out += QByteArray("\\u00") + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
        else
            out += c;
    }
    return out + '"';
}

// The characters of a CNPJ or CPF: digits and, for the alphanumeric CNPJ,
// capital letters; nothing else travels.
QString caracteres_documento(const QString& texto)
{
    // Upper-cases first, then keeps only ASCII digits and A to Z: "ab-1/2" gives "AB12".
    QString documento;
    for (const QChar c : texto.toUpper())
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            documento += c;
    return documento;
}

QString elemento(const char* nome, const QByteArray& resposta)
{
    // The element's text as platform::element_value finds it in the answer, passed through
    // platform::from_wire_text.
    return platform::from_wire_text(platform::element_value(QString::fromLatin1(nome), resposta));
}

} // namespace

ServicoConsultas::ServicoConsultas(ConfiguracaoConsultas config, const platform::Clock& relogio)
    : config_(std::move(config)), relogio_(relogio)
{
}

QByteArray ServicoConsultas::token_consulta() const
{
    const QDateTime agora = relogio_.now();
    // Milliseconds, hours, minutes and seconds, then the configured constant, then the date as
    // year, day and month. At 14:05:09.123 the prefix is "123140509". The text is taken as Latin-1
    // before the Base64 step.
    const QString token = agora.time().toString(QStringLiteral("zzzhhmmss")) + config_.constante_token
                          + agora.date().toString(QStringLiteral("yyyyddMM"));
    return token.toLatin1().toBase64();
}

QByteArray ServicoConsultas::pedido_empresa(const QString& cnpj) const
{
    return "<dez><req><chave>" + token_consulta() + "</chave><tpreq>PART</tpreq><cnpj>"
           + caracteres_documento(cnpj).toLatin1() + "</cnpj></req></dez>";
}

QByteArray ServicoConsultas::url_cep(const QString& cep, const QString& uf) const
{
    const QString estado = uf.trimmed().toUpper();
    // The UF is trimmed and upper-cased first, so " sp " becomes "<uf>SP</uf>" when
    // core::is_valid_uf accepts it; otherwise the member is the empty JSON text.
    const QString membroUf = core::is_valid_uf(estado) ? QStringLiteral("<uf>") + estado + QStringLiteral("</uf>") : QString();
    const QByteArray json = "{\"cep\":" + texto_json(cep) + ",\"uf\":" + texto_json(membroUf) + ",\"chave\":"
                            + texto_json(QString::fromLatin1(config_.chave_base64())) + '}';
    // toPercentEncoding escapes every character outside the unreserved set, so the JSON's braces,
    // quotes and colons travel inside the query.
    return config_.url_enderecos() + "/cep?" + json.toPercentEncoding();
}

void ServicoConsultas::consultar_empresa_servico(const QString& cnpj, TCadastro_cliente& cadastro) const
{
    // Any status other than kStatusOk, including the preset answer's, returns with the record
    // untouched.
    QByteArray resposta = platform::kRespostaFalha;
    if (config_.tem_servico()) {
        const auto http = platform::ClienteHttpServico(kMaxResposta)
                              .post(config_.url_empresa(), platform::form_encode(pedido_empresa(cnpj)));
        if (http && http->status == 200)
            resposta = http->body;
    }
    if (platform::valor_tag_xml(QStringLiteral("status"), resposta) != platform::kStatusOk)
        return;
    bool numero = false;
    const int codigo = elemento("codigo", resposta).trimmed().toInt(&numero);
    // " 42 " trims to 42, while a non-number such as "x" gives 0.
    cadastro.codigo = numero ? codigo : 0;
    cadastro.cnpj = elemento("cnpj", resposta);
    cadastro.nome = elemento("xNome", resposta);
    cadastro.fantasia = elemento("xFant", resposta);
    cadastro.endereco = elemento("xLgr", resposta);
    cadastro.numero = elemento("nro", resposta);
    cadastro.complemento = elemento("xCpl", resposta);
    cadastro.bairro = elemento("xBairro", resposta);
    cadastro.cidade = elemento("xMun", resposta);
    cadastro.uf = elemento("UF", resposta);
    cadastro.cep = elemento("CEP", resposta);
    cadastro.fone = elemento("fone", resposta);
    const QString ie = elemento("IE", resposta);
    // An IE valid for the answered UF is formatted for that UF and then cut to digits; an invalid
    // one is stored exactly as received.
    cadastro.ie = core::is_valid_inscricao_estadual(cadastro.uf, ie) ? somente_digitos(formatar_ie(ie, cadastro.uf)) : ie;
}

void ServicoConsultas::consultar_cep_servico(const QString& cep, const QString& uf, TEndereco& endereco) const
{
    // Cleared first, so that a record which held an earlier address reads as undefined after any
    // early return below.
    endereco.definido = false;
    if (cep.trimmed().isEmpty())
        return;
    QByteArray bytes = kRespostaEnderecoFalha;
    if (config_.tem_servico()) {
        const auto http = platform::ClienteHttpServico(kMaxResposta, kTempoEndereco).get(url_cep(cep, uf));
        if (http && http->status == 200)
            bytes = http->body;
    }
    const QString resposta = QString::fromUtf8(bytes);
    if (valor_json(QStringLiteral("status"), resposta) != QStringLiteral("OK"))
        return;
    endereco.definido = true;
    endereco.logradouro = valor_json(QStringLiteral("xLgr"), resposta);
    endereco.complemento = valor_json(QStringLiteral("xCpl"), resposta);
    endereco.bairro = valor_json(QStringLiteral("xBairro"), resposta);
    endereco.cidade = valor_json(QStringLiteral("xMun"), resposta);
    endereco.uf = valor_json(QStringLiteral("UF"), resposta);
    endereco.cep = valor_json(QStringLiteral("CEP"), resposta);
    endereco.longitude = valor_json(QStringLiteral("longitude"), resposta);
    endereco.latitude = valor_json(QStringLiteral("latitude"), resposta);
}

bool enviar_xml_servico(const QByteArray& url_base, const QByteArray& chave, const QString& arquivo)
{
    // Each of these checks returns false before any exchange is made.
    if (url_base.isEmpty() || chave.isEmpty() || arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return false;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly) || f.size() > platform::kMaxFileSize)
        return false;
    // The document goes in its own encoding, as stored: re-encoding an XML
    // that declares UTF-8 would corrupt every accented letter.
    const QByteArray corpo = "{\"chave\":" + texto_json(QString::fromLatin1(chave)) + ",\"dados\":\""
                             + f.readAll().toBase64() + "\"}";
    const auto http = platform::ClienteHttpServico(kMaxResposta).post(url_base + "/upload", corpo, "application/octet-stream");
    return http && http->status == 200;
}

} // namespace kv::remote
