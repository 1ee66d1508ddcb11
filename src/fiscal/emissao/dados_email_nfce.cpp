#include "fiscal/emissao/dados_email_nfce.h"

#include "fiscal/sefaz/xml_lido.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kv::fiscal {
namespace {

// The document inside an nfeProc, or the document itself.
xmlNode* documento(const XmlLido& xml)
{
    xmlNode* raiz = xml.raiz();
    if (xml.raiz_chamada("nfeProc"))
        return filho(raiz, "NFe");
    return raiz;
}

}  // namespace

std::optional<DadosEmailNfce> preparar_email_nfce(data::Connection& loja, const PastaXmlNfce& pasta,
                                                  qint64 numeroNfce, const QString& pastaTemporaria)
{
    const auto linha = loja.query_row(
        QStringLiteral("select nfce_numero,NFCE_chave,arquivo_XML_Enviado from nfce where numero=?"), {numeroNfce});
    if (!linha)
        return std::nullopt;
    const QString nome = linha->toString(QStringLiteral("arquivo_XML_Enviado")).trimmed();
    if (nome.isEmpty())
        return std::nullopt;
    const QByteArray conteudo = pasta.ler(nome);
    const XmlLido xml(conteudo);

    DadosEmailNfce dados;
    dados.nNF = linha->toInt(QStringLiteral("nfce_numero"));
    dados.chave = linha->toString(QStringLiteral("NFCE_chave")).trimmed();
    if (xmlNode* nfe = documento(xml)) {
        dados.textoQrCode = texto_filho(filho(nfe, "infNFeSupl"), "qrCode").trimmed();
        if (dados.chave.isEmpty())
            if (xmlNode* infNFe = filho(nfe, "infNFe"))
                if (xmlChar* id = xmlGetProp(infNFe, reinterpret_cast<const xmlChar*>("Id"))) {
                    dados.chave = QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(3);
                    xmlFree(id);
                }
    }
    QDir().mkpath(pastaTemporaria);
    QSaveFile copia(QDir(pastaTemporaria).filePath(nome));
    if (!copia.open(QIODevice::WriteOnly) || copia.write(conteudo) != conteudo.size() || !copia.commit())
        throw ArquivoXmlInvalido(QStringLiteral("Não foi possível gravar ") + copia.fileName());
    dados.arquivoXml = copia.fileName();
    return dados;
}

}  // namespace kv::fiscal
