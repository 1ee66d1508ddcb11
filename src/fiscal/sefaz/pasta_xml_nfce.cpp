#include "fiscal/sefaz/pasta_xml_nfce.h"

#include <QRegularExpression>

namespace kv::fiscal {
namespace {

// An XML file is never larger than this; a bigger one is not ours.
constexpr qint64 kTamanhoMaximo = 16 * 1024 * 1024;

const QString kPasta = QStringLiteral("xml/nfce/");

QString conferido(const QString& valor, const QRegularExpression& forma, const char* oque)
{
    if (!forma.match(valor).hasMatch())
        throw ArquivoXmlInvalido(QStringLiteral("%1 inválido para nome de arquivo: \"%2\"").arg(QString::fromLatin1(oque), valor));
    return valor;
}

QString chave(const QString& c)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9A-Z]{44}$"));
    return conferido(c, forma, "Chave de acesso");
}

QString numero(const QString& n)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9]{1,9}$"));
    return conferido(n, forma, "Número");
}

}  // namespace

PastaXmlNfce::PastaXmlNfce(platform::DataFolderFiles& arquivos) : arquivos_(&arquivos) {}

QString PastaXmlNfce::local(const QString& nome) const
{
    return arquivos_->location(kPasta + nome);
}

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
    static const QRegularExpression nomeValido(QStringLiteral("^((nfce|inut)-[0-9]{1,9}|(canc-)?[0-9A-Z]{44})\\.xml$"));
    if (!nomeValido.match(nome).hasMatch())
        throw ArquivoXmlInvalido(QStringLiteral("Nome de arquivo XML inválido: \"%1\"").arg(nome));
    const auto xml = arquivos_->read(kPasta + nome, kTamanhoMaximo);
    if (!xml)
        throw ArquivoXmlInvalido(QStringLiteral("Não foi possível ler ") + local(nome));
    return *xml;
}

QString PastaXmlNfce::gravar(const QString& nome, const QByteArray& xml) const
{
    if (!arquivos_->write(kPasta + nome, xml))
        throw ArquivoXmlInvalido(QStringLiteral("Não foi possível gravar ") + local(nome));
    return nome;
}

}  // namespace kv::fiscal
