#include "fiscal/sefaz/confnf.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <vector>

namespace kv::fiscal {
namespace {

const QString kArquivo = QStringLiteral("confnf.xml");
const QString kRaiz = QStringLiteral("confnf");

// One place that names every key with its field, for reading and writing alike.
struct Chave {
    QString nome;
    std::function<QString(const Confnf&)> ler;
    std::function<bool(Confnf&, const QString&)> gravar;
};

Chave inteiro(const char* nome, int Confnf::*campo)
{
    return {QString::fromLatin1(nome), [campo](const Confnf& c) { return QString::number(c.*campo); },
            [campo](Confnf& c, const QString& v) {
                bool ok = false;
                const int n = v.trimmed().toInt(&ok);
                if (ok)
                    c.*campo = n;
                return ok;
            }};
}

Chave logico(const char* nome, bool Confnf::*campo)
{
    return {QString::fromLatin1(nome), [campo](const Confnf& c) { return QString::fromLatin1(c.*campo ? "true" : "false"); },
            [campo](Confnf& c, const QString& v) {
                const QString t = v.trimmed().toLower();
                if (t != QLatin1String("true") && t != QLatin1String("false"))
                    return false;
                c.*campo = t == QLatin1String("true");
                return true;
            }};
}

Chave texto(const char* nome, QString Confnf::*campo)
{
    return {QString::fromLatin1(nome), [campo](const Confnf& c) { return c.*campo; },
            [campo](Confnf& c, const QString& v) {
                c.*campo = v.trimmed();
                return true;
            }};
}

const std::vector<Chave>& chaves()
{
    static const std::vector<Chave> todas{
        inteiro("AguardarConsultaRet", &Confnf::AguardarConsultaRet),
        logico("AjustaAguardaConsultaRet", &Confnf::AjustaAguardaConsultaRet),
        inteiro("IntervaloTentativas", &Confnf::IntervaloTentativas),
        inteiro("Tentativas", &Confnf::Tentativas),
        inteiro("TimeOut", &Confnf::TimeOut),
        inteiro("SSLCryptLib", &Confnf::SSLCryptLib),
        inteiro("SSLHttpLib", &Confnf::SSLHttpLib),
        inteiro("SSLLib", &Confnf::SSLLib),
        inteiro("SSLXmlSignLib", &Confnf::SSLXmlSignLib),
        inteiro("NFCE_NFE_TLS_Protocolo", &Confnf::NFCE_NFE_TLS_Protocolo),
        inteiro("retentativas", &Confnf::retentativas),
        inteiro("TimeOutConexao", &Confnf::TimeOutConexao),
        texto("ArquivoCA", &Confnf::ArquivoCA),
        texto("URLBaseWebServices", &Confnf::URLBaseWebServices),
        texto("RespTecCNPJ", &Confnf::RespTecCNPJ),
        texto("RespTecContato", &Confnf::RespTecContato),
        texto("RespTecEmail", &Confnf::RespTecEmail),
        texto("RespTecFone", &Confnf::RespTecFone),
        texto("RespTecIdCSRT", &Confnf::RespTecIdCSRT),
        texto("RespTecCSRT", &Confnf::RespTecCSRT),
        texto("HostTesteConexao", &Confnf::HostTesteConexao),
        inteiro("PortaTesteConexao", &Confnf::PortaTesteConexao),
    };
    return todas;
}

constexpr QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

const Chave* chave(QStringView nome)
{
    for (const Chave& c : chaves())
        if (c.nome == nome)
            return &c;
    return nullptr;
}

}  // namespace

Confnf confnf_padrao_nfe()
{
    Confnf c;
    c.SSLCryptLib = 2;
    c.SSLHttpLib = 4;
    c.SSLLib = 3;
    c.SSLXmlSignLib = 3;
    c.NFCE_NFE_TLS_Protocolo = 0;
    return c;
}

void gravar_confnf(const QString& arquivo, const Confnf& conf)
{
    QSaveFile f(arquivo);
    // Closed before the first byte, so that the CSRT is never readable by others.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(kSoDono))
        throw ConfnfInvalido(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
    QXmlStreamWriter w(&f);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(kRaiz);
    for (const Chave& c : chaves())
        w.writeTextElement(c.nome, c.ler(conf));
    w.writeEndElement();
    w.writeEndDocument();
    if (!f.commit())
        throw ConfnfInvalido(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
}

Confnf carregar_confnf(const QString& pastaTrabalho, const Confnf& padrao)
{
    const QString arquivo = QDir(pastaTrabalho).filePath(kArquivo);
    if (!QFile::exists(arquivo)) {
        gravar_confnf(arquivo, padrao);
        return padrao;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ConfnfInvalido(QStringLiteral("Não foi possível ler %1: %2").arg(arquivo, f.errorString()));
    Confnf conf = padrao;
    QXmlStreamReader r(&f);
    if (!r.readNextStartElement() || r.name() != kRaiz)
        throw ConfnfInvalido(QStringLiteral("%1 não é um arquivo de configuração fiscal").arg(arquivo));
    while (r.readNextStartElement()) {
        const QString nome = r.name().toString();
        const QString valor = r.readElementText();
        const Chave* c = chave(nome);
        if (c && !c->gravar(conf, valor))
            throw ConfnfInvalido(QStringLiteral("%1: valor inválido em %2: \"%3\"").arg(arquivo, nome, valor));
    }
    if (r.hasError())
        throw ConfnfInvalido(QStringLiteral("%1 danificado: %2").arg(arquivo, r.errorString()));
    if (!conf.RespTecCSRT.isEmpty() && (f.permissions() & ~(kSoDono | QFileDevice::ReadUser | QFileDevice::WriteUser)))
        f.setPermissions(kSoDono);
    return conf;
}

}  // namespace kv::fiscal
