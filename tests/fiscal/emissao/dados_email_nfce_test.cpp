#include "fiscal/emissao/dados_email_nfce.h"
#include "platform/local_data_folder_files.h"

#include "tests/fiscal/emissao/loja_com_email.h"

namespace kv::fiscal::test {
namespace {

class DadosEmailNfceTest : public LojaComEmail {
protected:
    void SetUp() override
    {
        LojaComEmail::SetUp();
        create_shop_tables({"nfce"});
    }

    static QByteArray nfe_proc(const QString& chave, const QString& qrCode)
    {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                              "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe>"
                              "<infNFe Id=\"NFe%1\" versao=\"4.00\"/><infNFeSupl><qrCode>%2</qrCode>"
                              "<urlChave>www.sefaz.rs.gov.br/nfce/consulta</urlChave></infNFeSupl></NFe>"
                              "<protNFe versao=\"4.00\"/></nfeProc>")
            .arg(chave, qrCode)
            .toUtf8();
    }

    QString temporaria() const { return QDir(dir().path()).filePath("temp"); }

    platform::LocalDataFolderFiles arquivos{dir().path()};
    PastaXmlNfce pasta{arquivos};
};

TEST_P(DadosEmailNfceTest, TakesTheRowsKeyAndTheXmlsQrCode)
{
    const QByteArray xml = nfe_proc(kChave, nfce.textoQrCode);
    const QString nome = pasta.gravar_autorizada(kChave, xml);
    insertRow(db(), "nfce", {{"numero", 7}, {"nfce_numero", 42}, {"NFCE_chave", kChave}, {"arquivo_XML_Enviado", nome}});
    // An older row without its key: the document's Id tells it.
    insertRow(db(), "nfce", {{"numero", 8}, {"nfce_numero", 43}, {"arquivo_XML_Enviado", nome}});

    for (const qint64 numero : {7, 8}) {
        const std::optional<DadosEmailNfce> dados = preparar_email_nfce(db(), pasta, numero, temporaria());
        ASSERT_TRUE(dados) << numero;
        EXPECT_EQ(dados->nNF, numero == 7 ? 42 : 43);
        EXPECT_EQ(dados->chave, kChave);
        EXPECT_EQ(dados->textoQrCode, nfce.textoQrCode);
        EXPECT_EQ(dados->arquivoXml, QDir(temporaria()).filePath(kChave + ".xml"));
        QFile copia(dados->arquivoXml);
        ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
        EXPECT_EQ(copia.readAll(), xml);
    }
}

TEST_P(DadosEmailNfceTest, NothingWithoutAnAuthorisedXml)
{
    insertRow(db(), "nfce", {{"numero", 9}, {"nfce_numero", 44}, {"arquivo_XML_nao_Enviado", "nfce-44.xml"}});
    EXPECT_FALSE(preparar_email_nfce(db(), pasta, 9, temporaria()));
    EXPECT_FALSE(preparar_email_nfce(db(), pasta, 99, temporaria()));
    // A name the folder cannot hold, or a file that is gone, is an error, not silence.
    insertRow(db(), "nfce", {{"numero", 10}, {"nfce_numero", 45}, {"arquivo_XML_Enviado", "../../etc/passwd"}});
    EXPECT_THROW(preparar_email_nfce(db(), pasta, 10, temporaria()), ArquivoXmlInvalido);
    insertRow(db(), "nfce", {{"numero", 11}, {"nfce_numero", 46}, {"arquivo_XML_Enviado", kChave + ".xml"}});
    EXPECT_THROW(preparar_email_nfce(db(), pasta, 11, temporaria()), ArquivoXmlInvalido);
}

KV_BOTH_ENGINES(DadosEmailNfceTest);

} // namespace
} // namespace kv::fiscal::test
