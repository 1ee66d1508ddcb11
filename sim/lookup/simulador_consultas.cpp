/*
 * Runs the lookup service on two cpp-httplib servers, each bound through a `LoopbackListener`. The
 * company port takes form-encoded XML-like requests. The address port serves "/cep", "/upload",
 * "/captcha" and "/cnpj" with JSON. Each route handler decodes the request and calls a member that
 * takes `mutex_`, records what it keeps, and returns the scripted failure if one is set. It then
 * checks the token or Base64 key and looks up `config_` by the digits of a CNPJ or CEP. "/captcha"
 * stores a session in `captchas_`, and exactly one later "/cnpj" call consumes it. `iniciar` opens
 * both ports, and the destructor calls `parar`.
 */
#include "sim/lookup/simulador_consultas.h"

#include "sim/common/loopback_listener.h"
#include "sim/lookup/imagem_captcha.h"

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace kv::sim {
namespace {

// The content type `responder` puts on every JSON reply.
const char* const kJson = "application/json";

// Keeps only ASCII digits, so "90020-008" becomes "90020008". It is applied to configured values
// and, except on the company port, to requested ones.
QByteArray digitos(const QString& texto)
{
    QByteArray d;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += char(c.unicode());
    return d;
}

// The value between the first <name> and </name>, as the request carries it.
QByteArray elemento(const QByteArray& documento, const QByteArray& nome)
{
    // Takes the first opening tag and the first closing tag, with no nesting. It returns empty
    // when either is missing or the close comes first. For "<cnpj>123</cnpj>" with `nome` "cnpj",
    // this is mid(0+4+2, 9-0-4-2), which gives "123".
    const qsizetype inicio = documento.indexOf('<' + nome + '>');
    const qsizetype fim = documento.indexOf("</" + nome + '>');
    if (inicio < 0 || fim < inicio)
        return {};
    return documento.mid(inicio + nome.size() + 2, fim - inicio - nome.size() - 2);
}

QByteArray escapar(const QString& texto)
{
    // HTML-escapes `&`, `<`, `>` and quotes, then stores one byte per character, so Latin-1
    // letters such as "Ó" stay single bytes.
    return texto.toHtmlEscaped().toLatin1();
}

QByteArray resposta_empresa(const QByteArray& status, const QByteArray& elementos = {})
{
    return "<dez><resp><status>" + status + "</status>" + elementos + "</resp></dez>";
}

QByteArray json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray falha(const QString& motivo)
{
    // The common JSON failure body: `{"status":"FALHA","motivo":…}`.
    return json({{QStringLiteral("status"), QStringLiteral("FALHA")}, {QStringLiteral("motivo"), motivo}});
}

// The JSON object of a GET's query: everything after "?", URL-decoded.
QJsonObject consulta_json(const httplib::Request& req)
{
    const QByteArray alvo = QByteArray::fromStdString(req.target);
    const qsizetype interrogacao = alvo.indexOf('?');
    if (interrogacao < 0)
        return {};
    // `fromPercentEncoding` does not turn '+' into a space. A query without '?' or not holding a
    // JSON object yields an empty object.
    return QJsonDocument::fromJson(QByteArray::fromPercentEncoding(alvo.mid(interrogacao + 1))).object();
}

void responder(httplib::Response& res, const std::pair<int, QByteArray>& resposta)
{
    res.status = resposta.first;
    res.set_content(resposta.second.toStdString(), kJson);
}

} // namespace

// The listeners are declared after the servers they reference. They are therefore built after them
// and destroyed before them.
class SimuladorConsultas::Servidores {
public:
    httplib::Server empresa;
    httplib::Server enderecos;
    LoopbackListener ouvinteEmpresa{empresa};
    LoopbackListener ouvinteEnderecos{enderecos};
};

// The handlers capture `this`, so this object must outlive any running server. The destructor
// stops both first.
SimuladorConsultas::SimuladorConsultas(ConfiguracaoSimuladorConsultas config)
    : config_(std::move(config)), servidores_(std::make_unique<Servidores>())
{
    servidores_->empresa.Post("/", [this](const httplib::Request& req, httplib::Response& res) {
        res.set_content(responder_empresa(QByteArray::fromStdString(req.body)).toStdString(), "text/xml");
    });
    servidores_->enderecos.Get("/cep", [this](const httplib::Request& req, httplib::Response& res) {
        const QByteArray alvo = QByteArray::fromStdString(req.target);
        // Without '?', `indexOf` gives -1 and `mid(0)` passes the whole target. That fails to
        // parse, so the key check rejects it. The decoded query is recorded as received, not
        // reserialized.
        responder(res, responder_cep(QByteArray::fromPercentEncoding(alvo.mid(alvo.indexOf('?') + 1))));
    });
    servidores_->enderecos.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
        responder(res, receber_upload(QByteArray::fromStdString(req.body)));
    });
    servidores_->enderecos.Get("/captcha", [this](const httplib::Request&, httplib::Response& res) {
        responder(res, novo_captcha());
    });
    servidores_->enderecos.Get("/cnpj", [this](const httplib::Request& req, httplib::Response& res) {
        // The query is reserialized as compact JSON, so a malformed query arrives as "{}".
        responder(res, responder_cnpj(json(consulta_json(req))));
    });
}

SimuladorConsultas::~SimuladorConsultas()
{
    // Both listeners are stopped while the members the handlers use still exist.
    parar();
}

void SimuladorConsultas::iniciar()
{
    // What `start` returns replaces the requested port. A configured 0 is thereby replaced by the
    // port in use.
    config_.porta_empresa = servidores_->ouvinteEmpresa.start(config_.porta_empresa);
    config_.porta_enderecos = servidores_->ouvinteEnderecos.start(config_.porta_enderecos);
}

void SimuladorConsultas::parar()
{
    servidores_->ouvinteEmpresa.stop();
    servidores_->ouvinteEnderecos.stop();
}

int SimuladorConsultas::porta_empresa() const
{
    return servidores_->ouvinteEmpresa.port();
}

int SimuladorConsultas::porta_enderecos() const
{
    return servidores_->ouvinteEnderecos.port();
}

void SimuladorConsultas::roteirizar(Roteiro roteiro)
{
    // Taken under the lock because the handlers read `roteiro_` on the servers' threads.
    std::lock_guard trava(mutex_);
    roteiro_ = roteiro;
}

QList<QByteArray> SimuladorConsultas::pedidos_empresa() const
{
    std::lock_guard trava(mutex_);
    // Returns a copy, so the caller's list does not change as more requests arrive.
    return pedidosEmpresa_;
}

QList<QByteArray> SimuladorConsultas::pedidos_endereco() const
{
    std::lock_guard trava(mutex_);
    return pedidosEndereco_;
}

QList<QByteArray> SimuladorConsultas::documentos_recebidos() const
{
    std::lock_guard trava(mutex_);
    return documentos_;
}

QString SimuladorConsultas::ultimo_captcha() const
{
    std::lock_guard trava(mutex_);
    return ultimoCaptcha_;
}

std::optional<std::pair<int, QByteArray>> SimuladorConsultas::resposta_roteirizada() const
{
    // `Normal` yields `nullopt`, and the caller goes on to its real answer.
    if (roteiro_ == Roteiro::Vazio)
        return std::pair<int, QByteArray>{200, {}};
    if (roteiro_ == Roteiro::Erro)
        return std::pair<int, QByteArray>{500, falha(QStringLiteral("Falha interna do serviço"))};
    return std::nullopt;
}

// "zzzhhmmss" + the constant + "yyyyddmm", in Base64.
bool SimuladorConsultas::token_valido(const QByteArray& token) const
{
    // Only the shape is checked: 9 digits, any 5 characters, 8 digits, 22 characters in all once
    // decoded. With constant "ABCDE", "123456789ABCDE12345678" in Base64 passes whatever the time
    // and date digits are.
    static const QRegularExpression forma(QStringLiteral("^[0-9]{9}(.{5})[0-9]{8}$"));
    const QRegularExpressionMatch m = forma.match(QString::fromLatin1(QByteArray::fromBase64(token)));
    return m.hasMatch() && m.captured(1) == config_.constante;
}

QByteArray SimuladorConsultas::responder_empresa(const QByteArray& corpo)
{
    // Form decoding turns '+' into a space before percent-decoding. It works on a copy because
    // `corpo` is const. The decoded text is what gets recorded.
    const QByteArray documento = QByteArray::fromPercentEncoding(QByteArray(corpo).replace('+', ' '));
    std::lock_guard trava(mutex_);
    // The request is recorded before the scripted outcome is checked, so scripted failures are
    // recorded too.
    pedidosEmpresa_ << documento;
    if (roteiro_ == Roteiro::Vazio)
        return {};
    if (roteiro_ == Roteiro::Erro)
        return resposta_empresa("ERRO", "<motivo>Falha interna do servico</motivo>");
    // The checks run in a fixed order: token, then request type, then CNPJ. The first failure
    // decides the reason given.
    if (!token_valido(elemento(documento, "chave")))
        return resposta_empresa("FALHA", "<motivo>Token invalido</motivo>");
    if (elemento(documento, "tpreq") != "PART")
        return resposta_empresa("FALHA", "<motivo>Requisicao desconhecida</motivo>");
    // Compared as sent, without `digitos`, so a punctuated CNPJ in the request never matches.
    const QByteArray cnpj = elemento(documento, "cnpj");
    for (const EmpresaConsultada& e : config_.empresas) {
        if (digitos(e.cnpj) != cnpj)
            continue;
        QByteArray elementos;
        // The elements come out in this fixed order. The captcha-only fields (`tipo`, `porte` and
        // the rest) are not sent on this port.
        for (const auto& [nome, valor] :
             std::initializer_list<std::pair<const char*, const QString&>>{
                 {"codigo", e.codigo}, {"cnpj", e.cnpj},     {"xNome", e.xNome},     {"xFant", e.xFant},
                 {"xLgr", e.xLgr},     {"nro", e.nro},       {"xCpl", e.xCpl},       {"xBairro", e.xBairro},
                 {"xMun", e.xMun},     {"UF", e.UF},         {"CEP", e.CEP},         {"fone", e.fone},
                 {"IE", e.IE}})
            elementos += QByteArray("<") + nome + '>' + escapar(valor) + "</" + nome + '>';
        return resposta_empresa("OK", elementos);
    }
    return resposta_empresa("NAOENCONTRADO");
}

std::pair<int, QByteArray> SimuladorConsultas::responder_cep(const QByteArray& pedido)
{
    std::lock_guard trava(mutex_);
    // Only "/cep" requests go into `pedidosEndereco_`, and they are recorded before any scripted
    // outcome.
    pedidosEndereco_ << pedido;
    if (const auto resposta = resposta_roteirizada())
        return *resposta;
    const QJsonObject o = QJsonDocument::fromJson(pedido).object();
    // The key must equal the Base64 of the configured key's Latin-1 bytes. A wrong key here still
    // answers HTTP 200 with "FALHA", while "/upload" answers 403.
    if (o.value(QStringLiteral("chave")).toString().toLatin1() != config_.chave.toLatin1().toBase64())
        return {200, falha(QStringLiteral("Chave de acesso inválida !"))};
    const QString uf = o.value(QStringLiteral("uf")).toString();
    // `uf` must be exactly "<uf>XX</uf>" with two capital letters, or empty or absent to search
    // every state. "<uf>RS</uf>" captures "RS", while a bare "RS" gets "UF inválida".
    static const QRegularExpression membroUf(QStringLiteral("^<uf>([A-Z]{2})</uf>$"));
    const QRegularExpressionMatch estado = membroUf.match(uf);
    if (!uf.isEmpty() && !estado.hasMatch())
        return {200, falha(QStringLiteral("UF inválida !"))};
    const QByteArray cep = digitos(o.value(QStringLiteral("cep")).toString());
    for (const EnderecoConsultado& e : config_.enderecos) {
        // The first address with the same digits, and with the same UF when one was given, is
        // answered.
        if (digitos(e.cep) != cep || (estado.hasMatch() && estado.captured(1) != e.UF))
            continue;
        return {200, json({{QStringLiteral("status"), QStringLiteral("OK")},
                           {QStringLiteral("CEP"), e.cep},
                           {QStringLiteral("xLgr"), e.xLgr},
                           {QStringLiteral("xCpl"), e.xCpl},
                           {QStringLiteral("xBairro"), e.xBairro},
                           {QStringLiteral("xMun"), e.xMun},
                           {QStringLiteral("UF"), e.UF},
                           {QStringLiteral("latitude"), e.latitude},
                           {QStringLiteral("longitude"), e.longitude}})};
    }
    return {200, falha(QStringLiteral("CEP não encontrado !"))};
}

std::pair<int, QByteArray> SimuladorConsultas::receber_upload(const QByteArray& corpo)
{
    std::lock_guard trava(mutex_);
    // The scripted outcome comes before the key check, and nothing is recorded for a rejected
    // upload.
    if (const auto resposta = resposta_roteirizada())
        return *resposta;
    const QJsonObject o = QJsonDocument::fromJson(corpo).object();
    if (o.value(QStringLiteral("chave")).toString().toLatin1() != config_.chave.toLatin1().toBase64())
        return {403, falha(QStringLiteral("Chave de acesso inválida !"))};
    // With `AbortOnBase64DecodingErrors`, invalid Base64 decodes to an empty array. That fails the
    // "<nfeProc" test and gets a 400.
    const QByteArray documento =
        QByteArray::fromBase64(o.value(QStringLiteral("dados")).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!documento.contains("<nfeProc"))
        return {400, falha(QStringLiteral("O documento não é uma NFC-e autorizada !"))};
    // The document is kept in memory before the file write, so a 500 from the write still leaves
    // it in `documentos_`.
    documentos_ << documento;
    if (!config_.pasta_uploads.isEmpty()) {
        static const QRegularExpression chave(QStringLiteral("<chNFe>([0-9]{44})</chNFe>"));
        const QRegularExpressionMatch m = chave.match(QString::fromLatin1(documento));
        // The file is named after the 44-digit access key when one is found. Otherwise it uses the
        // upload count including this document, so a third upload without a key is named
        // "documento_3.xml".
        const QString nome = m.hasMatch() ? m.captured(1) : QStringLiteral("documento_%1").arg(documentos_.size());
        QFile arquivo(QDir(config_.pasta_uploads).filePath(nome + QStringLiteral(".xml")));
        // A short write counts as a failure, the same as a failed open.
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(documento) != documento.size())
            return {500, falha(QStringLiteral("Não foi possível guardar o documento"))};
    }
    return {200, json({{QStringLiteral("status"), QStringLiteral("OK")}})};
}

std::pair<int, QByteArray> SimuladorConsultas::novo_captcha()
{
    std::lock_guard trava(mutex_);
    if (const auto resposta = resposta_roteirizada())
        return *resposta;
    // `sorteio_` starts at 1, and each call takes the next value as both seed and session number.
    // Seed 1 gives 10000 + 7919 % 90000 = 17919 in session "S1", and seed 2 gives 25838. The text
    // is always five digits, from 10000 to 99999.
    const unsigned semente = sorteio_++;
    const QString texto = QString::number(10000 + (semente * 7919u) % 90000u);
    const QString sessao = QStringLiteral("S%1").arg(semente);
    // A session stays in `captchas_` until a "/cnpj" call names it. `ultimoCaptcha_` lets a test
    // read the digits without looking at the image.
    captchas_[sessao] = texto;
    ultimoCaptcha_ = texto;
    return {200, json({{QStringLiteral("status"), QStringLiteral("OK")},
                       {QStringLiteral("sessao"), sessao},
                       {QStringLiteral("imagem"), QString::fromLatin1(imagem_captcha(texto, semente).toBase64())}})};
}

std::pair<int, QByteArray> SimuladorConsultas::responder_cnpj(const QByteArray& pedido)
{
    std::lock_guard trava(mutex_);
    if (const auto resposta = resposta_roteirizada())
        return *resposta;
    const QJsonObject o = QJsonDocument::fromJson(pedido).object();
    if (o.value(QStringLiteral("chave")).toString().toLatin1() != config_.chave.toLatin1().toBase64())
        return {200, falha(QStringLiteral("Chave de acesso inválida !"))};
    // A session serves one attempt: a wrong reading asks for a new picture.
    const auto sessao = captchas_.find(o.value(QStringLiteral("sessao")).toString());
    if (sessao == captchas_.end())
        return {200, falha(QStringLiteral("Captcha expirado: peça uma nova imagem !"))};
    // Surrounding spaces in the reading are ignored, and the rest must match exactly.
    const bool lido = sessao->second == o.value(QStringLiteral("captcha")).toString().trimmed();
    // The session is removed whether or not the reading matched. A retry with the same session
    // therefore gets the "Captcha expirado" message.
    captchas_.erase(sessao);
    if (!lido)
        return {200, falha(QStringLiteral("Captcha incorreto !"))};
    // Unlike the company port, the requested CNPJ is reduced to digits here, so punctuation is
    // accepted.
    const QByteArray cnpj = digitos(o.value(QStringLiteral("cnpj")).toString());
    for (const EmpresaConsultada& e : config_.empresas) {
        if (digitos(e.cnpj) != cnpj)
            continue;
        // Empty when the company has no secondary activities.
        QJsonArray secundarios;
        for (const QString& cnae : e.cnaes_secundarios)
            secundarios.append(cnae);
        return {200, json({{QStringLiteral("status"), QStringLiteral("OK")},
                           {QStringLiteral("tipo_empresa"), e.tipo},
                           {QStringLiteral("razao_social"), e.xNome},
                           {QStringLiteral("porte"), e.porte},
                           {QStringLiteral("abertura"), e.abertura},
                           {QStringLiteral("fantasia"), e.xFant},
                           {QStringLiteral("endereco"), e.xLgr},
                           {QStringLiteral("numero"), e.nro},
                           {QStringLiteral("complemento"), e.xCpl},
                           {QStringLiteral("bairro"), e.xBairro},
                           {QStringLiteral("cidade"), e.xMun},
                           {QStringLiteral("uf"), e.UF},
                           {QStringLiteral("cep"), e.CEP},
                           {QStringLiteral("situacao"), e.situacao},
                           {QStringLiteral("cnae_principal"), e.cnae},
                           {QStringLiteral("email"), e.email},
                           {QStringLiteral("telefone"), e.fone},
                           {QStringLiteral("cnae_secundarios"), secundarios}})};
    }
    // Reached only after a valid captcha, which has already been consumed.
    return {200, falha(QStringLiteral("CNPJ não encontrado na base da Receita !"))};
}

} // namespace kv::sim
