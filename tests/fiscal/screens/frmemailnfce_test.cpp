#include "fiscal/screens/frmemailnfce.h"
#include "platform/recording_mail_sender.h"

#include "support/ensure_application.h"
#include "tests/fiscal/emissao/loja_com_email.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace kv::fiscal::test {
namespace {

using Kind = platform::ScriptedAlerts::Kind;

// A sender that lets the case look at the window while the message leaves.
class SenderWatched final : public platform::MailSender {
public:
    explicit SenderWatched(std::function<void()> watch) : watch_(std::move(watch)) {}
    platform::MailResult send(const platform::MailServer&, const platform::MailMessage&) override
    {
        watch_();
        return {true, {}};
    }

private:
    std::function<void()> watch_;
};

class EmailNfceJanelaTest : public LojaComEmail {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    void SetUp() override
    {
        LojaComEmail::SetUp();
        insertRow(db(), "cliente", {{"codigo", 1}, {"nome", "CONSUMIDOR"}, {"email", ""}});
        insertRow(db(), "cliente", {{"codigo", 5}, {"nome", "ANA"}, {"email", "ana@casa.com"}, {"email_nfe", "ANA@LOJA.COM"}});
        insertRow(db(), "cliente", {{"codigo", 6}, {"nome", "BIA"}, {"email", "bia@casa.com"}});
        insertRow(db(), "cliente", {{"codigo", 7}, {"nome", "CAIO"}});
    }

    EnvioEmail nfce_do_cliente(int cliente) const
    {
        EnvioEmail envio;
        envio.modo = ModoEmail::Nfce;
        envio.cliente = cliente;
        envio.nfce = nfce;
        return envio;
    }

    static void open(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    template <typename T>
    static T* child(QWidget& window, const char* name)
    {
        return window.findChild<T*>(QLatin1String(name));
    }

    // Types the address over the proposed one (an empty one clears it).
    static void digitar(Tfrmemailnfce& janela, const QString& endereco)
    {
        auto* campo = child<QLineEdit>(janela, "edtemail");
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, endereco);
    }

    // Ticks F2 when asked, and presses Enter.
    static void enviar(Tfrmemailnfce& janela, bool salvar)
    {
        auto* campo = child<QLineEdit>(janela, "edtemail");
        if (salvar)
            QTest::keyClick(campo, Qt::Key_F2);
        QTest::keyClick(campo, Qt::Key_Return);
    }

    QString coluna(int cliente, const QString& nome)
    {
        return db().scalar(QStringLiteral("select %1 from cliente where codigo=?").arg(nome), {cliente}).toString();
    }

    platform::RecordingMailSender correio;
};

TEST_P(EmailNfceJanelaTest, ProposesTheCustomersAddressOrShowsThePanel)
{
    struct Caso {
        ModoEmail modo;
        int cliente;
        QString titulo;
        QString proposto;
    };
    const QList<Caso> casos = {
        {ModoEmail::Nfce, 5, "Envio de Email para destinatario de NFC-e", "ana@loja.com"},
        {ModoEmail::Nfe, 6, "Envio de Email para destinatario de NF-e", "bia@casa.com"},
        {ModoEmail::Livre, 7, "Envio de Email", ""},
        {ModoEmail::Livre, 0, "Envio de Email", ""},
    };
    for (const Caso& c : casos) {
        EnvioEmail envio = nfce_do_cliente(c.cliente);
        envio.modo = c.modo;
        envio.painel = QStringLiteral("XML DE NFCe p/CONTABILIDADE");
        Tfrmemailnfce janela(db(), correio, alerts, envio);
        open(janela);
        EXPECT_EQ(janela.windowTitle(), "Envio de email da NFCe");
        EXPECT_EQ(child<QLabel>(janela, "lbtitulo")->text(), c.titulo);
        EXPECT_EQ(child<QLineEdit>(janela, "edtemail")->text(), c.proposto);
        EXPECT_EQ(child<QLabel>(janela, "pnenvio")->isVisible(), c.proposto.isEmpty()) << c.cliente;
        EXPECT_EQ(child<QLabel>(janela, "pnenvio")->text(), "XML DE NFCe p/CONTABILIDADE");
    }
}

TEST_P(EmailNfceJanelaTest, NfceModeSendsTheDocumentAndKeepsTheAddressWhenAsked)
{
    Tfrmemailnfce janela(db(), correio, alerts, nfce_do_cliente(7));
    open(janela);
    digitar(janela, QStringLiteral("Caio@Exemplo.com"));
    enviar(janela, true);

    ASSERT_EQ(correio.sent().size(), 1);
    const platform::MailMessage& m = correio.sent().front().message;
    EXPECT_EQ(m.recipients, QStringList{"caio@exemplo.com"});
    EXPECT_EQ(m.subject, "NFCe - XML - Padaria São João");
    EXPECT_EQ(m.attachments, QStringList{nfce.arquivoXml});
    EXPECT_EQ(alerts.texts(), QStringList{"Email enviado com sucesso !"});
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    // A register without an address gets it in both columns.
    EXPECT_EQ(coluna(7, "email_nfe"), "caio@exemplo.com");
    EXPECT_EQ(coluna(7, "email"), "caio@exemplo.com");
}

TEST_P(EmailNfceJanelaTest, KeepingTheAddressSparesTheOtherRegisters)
{
    struct Caso {
        int cliente;
        bool salvar;
        QString email_nfe;
        QString email;
    };
    const QList<Caso> casos = {
        {6, true, "nova@exemplo.com", "bia@casa.com"},  // its own e-mail stays
        {5, false, "ANA@LOJA.COM", "ana@casa.com"},     // not ticked
        {1, true, "", ""},                              // the default consumer is everybody's
    };
    for (const Caso& c : casos) {
        alerts.clear();
        Tfrmemailnfce janela(db(), correio, alerts, nfce_do_cliente(c.cliente));
        open(janela);
        digitar(janela, QStringLiteral("nova@exemplo.com"));
        enviar(janela, c.salvar);
        EXPECT_EQ(alerts.texts(), QStringList{"Email enviado com sucesso !"});
        EXPECT_EQ(coluna(c.cliente, "email_nfe"), c.email_nfe) << c.cliente;
        EXPECT_EQ(coluna(c.cliente, "email"), c.email) << c.cliente;
    }
}

TEST_P(EmailNfceJanelaTest, NoticeStaysWhileSending)
{
    Tfrmemailnfce* aberta = nullptr;
    QStringList visto;
    SenderWatched observado([&] {
        visto << QString::number(child<QWidget>(*aberta, "pnaviso")->isVisible())
              << child<QLabel>(*aberta, "lbaviso")->text() << child<QLabel>(*aberta, "lbavisoendereco")->text()
              << child<QLabel>(*aberta, "lbaguarde")->text();
    });
    Tfrmemailnfce janela(db(), observado, alerts, nfce_do_cliente(5));
    aberta = &janela;
    open(janela);
    EXPECT_FALSE(child<QWidget>(janela, "pnaviso")->isVisible());
    enviar(janela, false);
    EXPECT_EQ(visto, QStringList({"1", "TRANSMITINDO EMAIL...", "ana@loja.com", "Aguarde !!"}));
    EXPECT_FALSE(child<QWidget>(janela, "pnaviso")->isVisible());
}

TEST_P(EmailNfceJanelaTest, WithoutAnAddressOrOnFailureTheWindowStays)
{
    Tfrmemailnfce vazia(db(), correio, alerts, nfce_do_cliente(7));
    open(vazia);
    enviar(vazia, false);
    EXPECT_EQ(alerts.texts(), QStringList{"Não foi informado email do destinatário !!"});
    EXPECT_TRUE(correio.sent().isEmpty());
    EXPECT_TRUE(vazia.isVisible());

    // NFC-e mode: the document's own message, then the window's.
    alerts.clear();
    correio.fail_with(QStringLiteral("Sem conexão com o servidor de email"));
    Tfrmemailnfce nfceFalha(db(), correio, alerts, nfce_do_cliente(5));
    open(nfceFalha);
    enviar(nfceFalha, true);
    ASSERT_EQ(alerts.events().size(), 2);
    EXPECT_EQ(alerts.events()[0].text, "Não foi possível enviar o email !");
    EXPECT_EQ(alerts.events()[0].second, "Sem conexão com o servidor de email");
    EXPECT_EQ(alerts.events()[1].text, "Não foi possível enviar o email !!!");
    EXPECT_TRUE(nfceFalha.isVisible());
    EXPECT_EQ(coluna(5, "email_nfe"), "ANA@LOJA.COM");  // nothing kept from a failed sending

    alerts.clear();
    EnvioEmail livre;
    livre.cliente = 6;
    Tfrmemailnfce livreFalha(db(), correio, alerts, livre);
    open(livreFalha);
    digitar(livreFalha, QStringLiteral("bia@casa.com"));
    enviar(livreFalha, false);
    ASSERT_EQ(alerts.events().size(), 1);
    EXPECT_EQ(alerts.events()[0].kind, Kind::MessageDetail);
    EXPECT_EQ(alerts.events()[0].text, "Não foi possível enviar o email !!!");
    EXPECT_EQ(alerts.events()[0].second, "Sem conexão com o servidor de email");
    EXPECT_TRUE(livreFalha.isVisible());
}

TEST_P(EmailNfceJanelaTest, FreeModeSendsTheGivenFilesWithTheShopsCopy)
{
    EnvioEmail envio;
    envio.modo = ModoEmail::Livre;
    envio.assunto = QStringLiteral("Arquivos XML de NFCe - 11.222.333/0001-81 PADARIA SAO JOAO LTDA");
    envio.anexos = {nfce.arquivoXml};
    envio.corpo = {QStringLiteral("RECIBO DE PAGAMENTO")};
    Tfrmemailnfce janela(db(), correio, alerts, envio);
    open(janela);
    digitar(janela, QStringLiteral("contabil@exemplo.com"));
    enviar(janela, false);

    ASSERT_EQ(correio.sent().size(), 1);
    const platform::MailMessage& m = correio.sent().front().message;
    EXPECT_EQ(m.subject, envio.assunto);
    EXPECT_EQ(m.recipients, QStringList{"contabil@exemplo.com"});
    EXPECT_EQ(m.copyRecipient, "contador@exemplo.com");
    EXPECT_EQ(m.attachments, envio.anexos);
    EXPECT_EQ(m.bodyLines, envio.corpo);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, EmailNfceJanelaTest, ::testing::Values(kv::data::Engine::SQLite),
                         kv::test::engine_name);

} // namespace
} // namespace kv::fiscal::test
