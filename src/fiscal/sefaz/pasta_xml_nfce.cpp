#include "fiscal/sefaz/pasta_xml_nfce.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace kv::fiscal {
namespace {

QString digitos(const QString& valor, int minimo, int maximo, const char* oque)
{
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    if (valor.size() < minimo || valor.size() > maximo || !soDigitos.match(valor).hasMatch())
        throw ArquivoXmlInvalido(QStringLiteral("%1 inválido para nome de arquivo: \"%2\"").arg(QString::fromLatin1(oque), valor));
    return valor;
}

QString chave(const QString& c)
{
    return digitos(c, 44, 44, "Chave de acesso");
}

QString numero(const QString& n)
{
    return digitos(n, 1, 9, "Número");
}

}  // namespace

PastaXmlNfce::PastaXmlNfce(const QString& pastaDados) : pasta_(QDir(pastaDados).filePath(QStringLiteral("xml/nfce"))) {}

QString PastaXmlNfce::gravar_autorizada(const QString& c, const QByteArray& xml) const
{
    return gravar(chave(c) + QStringLiteral(".xml"), xml);
}

QString PastaXmlNfce::gravar_nao_autorizada(const QString& nNF, const QByteArray& xml) const
{
    return gravar(QStringLiteral("nfce-") + numero(nNF) + QStringLiteral(".xml"), xml);
}

QString PastaXmlNfce::gravar_cancelamento(const QString& c, const QByteArray& xml) const
{
    return gravar(QStringLiteral("canc-") + chave(c) + QStringLiteral(".xml"), xml);
}

QString PastaXmlNfce::gravar_inutilizacao(const QString& n, const QByteArray& xml) const
{
    return gravar(QStringLiteral("inut-") + numero(n) + QStringLiteral(".xml"), xml);
}

QByteArray PastaXmlNfce::ler(const QString& nome) const
{
    static const QRegularExpression nomeValido(QStringLiteral("^((nfce|inut)-[0-9]{1,9}|(canc-)?[0-9]{44})\\.xml$"));
    if (!nomeValido.match(nome).hasMatch())
        throw ArquivoXmlInvalido(QStringLiteral("Nome de arquivo XML inválido: \"%1\"").arg(nome));
    QFile f(QDir(pasta_).filePath(nome));
    if (!f.open(QIODevice::ReadOnly))
        throw ArquivoXmlInvalido(QStringLiteral("Não foi possível ler %1: %2").arg(f.fileName(), f.errorString()));
    return f.readAll();
}

QString PastaXmlNfce::gravar(const QString& nome, const QByteArray& xml) const
{
    if (!QDir().mkpath(pasta_))
        throw ArquivoXmlInvalido(QStringLiteral("Não foi possível criar a pasta ") + pasta_);
    QSaveFile f(QDir(pasta_).filePath(nome));
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit())
        throw ArquivoXmlInvalido(QStringLiteral("Não foi possível gravar %1: %2").arg(f.fileName(), f.errorString()));
    return nome;
}

}  // namespace kv::fiscal
