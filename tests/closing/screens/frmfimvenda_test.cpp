#include "closing/screens/frmfimvenda.h"

#include "closing/entrega_nfe.h"
#include "platform/recording_launcher.h"
#include "platform/scripted_alerts.h"
#include "platform/text_printer.h"
#include "ui/funcao_indisponivel.h"
#include "ui/guarda_erro_banco.h"

#include "support/ensure_application.h"
#include "tests/documents/documentos_gravados.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using kv::closing::ConfiguracaoFimVenda;
using kv::closing::PagamentoDaVenda;
using kv::closing::Tfrmfimvenda;

class FimVenda : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    // The window of sale 42, as the closing opens it when `pagamento` is given.
    std::unique_ptr<Tfrmfimvenda> janela(std::optional<PagamentoDaVenda> pagamento = std::nullopt)
    {
        auto tela = std::make_unique<Tfrmfimvenda>(kv::closing::ContextoFimVenda{alerts, documentos, config}, 42,
                                                   pagamento);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        QApplication::processEvents();
        return tela;
    }

    static void tecla(QWidget& tela, char letra)
    {
        QTest::keyClick(tela.findChild<QPushButton*>("btfim"), letra);
    }

    kv::platform::ScriptedAlerts alerts;
    kv::test::DocumentosGravados documentos;
    ConfiguracaoFimVenda config;
};

TEST_F(FimVenda, EveryLetterGoesToItsDocumentOrSaysItIsNotAvailableYet)
{
    auto tela = janela();
    // Keys O and P print the documents of the buttons hinted Q and O; without
    // an NFC-e issuer nor a launcher the NFC-e and NF-e keys say they are not
    // available, as do the sale's e-mail and the browser.
    const struct {
        char tecla;
        QChar impresso; // null: "not available"
    } casos[] = {{'a', 'A'}, {'B', 'B'}, {'c', 'C'}, {'e', 'E'}, {'F', 'F'}, {'g', 'G'}, {'H', 'H'},
                 {'j', 'J'}, {'K', 'K'}, {'l', 'L'}, {'o', 'O'}, {'P', 'P'}, {'r', 'R'}, {'S', 'S'},
                 {'t', 'T'}, {'D', {}},  {'i', {}},  {'n', {}},  {'Q', {}},  {'u', {}},
                 {'X', {}},  {'z', {}}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tecla);
        documentos.impressos.clear();
        alerts.clear();
        tecla(*tela, caso.tecla);
        if (caso.impresso.isNull()) {
            EXPECT_TRUE(documentos.impressos.isEmpty());
            EXPECT_EQ(alerts.texts(), QStringList{kv::app::kFuncaoIndisponivel});
        } else {
            ASSERT_EQ(documentos.impressos.size(), 1);
            EXPECT_EQ(documentos.impressos[0], std::make_pair(caso.impresso, qint64(42)));
            EXPECT_TRUE(alerts.texts().isEmpty());
        }
    }
    documentos.impressos.clear();
    tela->findChild<QPushButton*>("btW")->click();
    tela->findChild<QPushButton*>("btO")->click();
    EXPECT_EQ(documentos.impressos,
              (QList<std::pair<QChar, qint64>>{{QChar('W'), 42}, {QChar('O'), 42}}));
    EXPECT_EQ(tela->findChild<QPushButton*>("btO")->text(), "Q - Ticket retirada");
    // Without an issuer the NFC-e button is shown disabled, with its hint.
    EXPECT_FALSE(tela->findChild<QPushButton*>("btN")->isEnabled());
    EXPECT_TRUE(tela->findChild<QPushButton*>("btQ")->isHidden());
    EXPECT_TRUE(tela->isVisible());
    QTest::keyClick(tela->findChild<QPushButton*>("btfim"), Qt::Key_Escape);
    EXPECT_FALSE(tela->isVisible());
}

TEST_F(FimVenda, ADocumentTheTerminalCannotPrintIsDisabledAndSaysSo)
{
    kv::test::DocumentosGravados soTexto(QStringLiteral("E"));
    Tfrmfimvenda tela({alerts, soTexto, config}, 42, std::nullopt);
    EXPECT_FALSE(tela.findChild<QPushButton*>("btA")->isEnabled());
    EXPECT_TRUE(tela.findChild<QPushButton*>("btE")->isEnabled());
    tela.pressionar('a');
    EXPECT_TRUE(soTexto.impressos.isEmpty());
    EXPECT_EQ(alerts.texts(), QStringList{kv::app::kFuncaoIndisponivel});
}

TEST_F(FimVenda, AfterAClosingTheReceiptPrintsOnceAndThePaymentShows)
{
    config.imprimirCupomAutomatico = true;
    auto tela = janela(PagamentoDaVenda{70, 100, 30});
    EXPECT_EQ(documentos.impressos, (QList<std::pair<QChar, qint64>>{{QChar('E'), 42}}));
    EXPECT_TRUE(tela->imprimiu());
    EXPECT_EQ(tela->findChild<QLineEdit*>("edtvltotal")->text(), "70,00");
    EXPECT_EQ(tela->findChild<QLineEdit*>("edtpagamento")->text(), "100,00");
    EXPECT_EQ(tela->findChild<QLineEdit*>("edttroco")->text(), "30,00");
    // Back from a child window: not again.
    tela->hide();
    tela->show();
    QApplication::processEvents();
    EXPECT_EQ(documentos.impressos.size(), 1);

    // A past sale: no panel, nothing printed by itself.
    documentos.impressos.clear();
    auto consulta = janela();
    EXPECT_TRUE(documentos.impressos.isEmpty());
    EXPECT_FALSE(consulta->imprimiu());
    EXPECT_EQ(consulta->findChild<QWidget*>("pn_pagamento"), nullptr);

    // Without the setting the closing prints nothing either.
    config.imprimirCupomAutomatico = false;
    auto semAutomatico = janela(PagamentoDaVenda{70, 70, 0});
    EXPECT_TRUE(documentos.impressos.isEmpty());
}

TEST_F(FimVenda, KeysWhileADocumentIsPrintingAreSwallowed)
{
    auto tela = janela();
    // The close button is disabled meanwhile: keys reach the window.
    documentos.durante([&] {
        QTest::keyClick(tela.get(), 'A');
        QTest::keyClick(tela.get(), Qt::Key_Escape);
    });
    tecla(*tela, 'E');
    EXPECT_EQ(documentos.impressos, (QList<std::pair<QChar, qint64>>{{QChar('E'), 42}}));
    EXPECT_EQ(alerts.texts(), (QStringList{kv::closing::kTenhaPaciencia, kv::closing::kTenhaPaciencia}));
    EXPECT_TRUE(tela->isVisible());
    EXPECT_TRUE(tela->findChild<QPushButton*>("btfim")->isEnabled());
}

TEST_F(FimVenda, AFailedDocumentSaysWhyAndCanBeAskedAgain)
{
    config.fecharTelaDocumentos = true;
    auto tela = janela();
    const struct {
        std::function<void()> falha;
        QString texto;
        QString detalhe;
    } casos[] = {
        {[] { throw kv::documents::DocumentoIndisponivel("Esta receita não possui devoluções !!"); },
         "Esta receita não possui devoluções !!", "* * *"},
        {[] { throw kv::platform::PrintError("Impressora não encontrada"); }, "Impressora não encontrada", "* * *"},
        {[] { throw std::runtime_error("sem papel"); }, kv::app::kErroInesperado, "sem papel"},
    };
    for (const auto& caso : casos) {
        alerts.clear();
        documentos.falhar(caso.falha);
        tecla(*tela, 'E');
        ASSERT_EQ(alerts.texts(), QStringList{caso.texto});
        EXPECT_EQ(alerts.events().last().second, caso.detalhe);
        EXPECT_TRUE(tela->isVisible());
    }
    EXPECT_TRUE(documentos.impressos.isEmpty());
    // KV_Fechar_Tela_Documentos: the first document that prints closes it.
    tecla(*tela, 'E');
    EXPECT_EQ(documentos.impressos.size(), 1);
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(tela->result(), QDialog::Accepted);
}

// The NFC-e side as the window sees it: scripted outcomes, recorded calls.
class NfceRoteirizada : public kv::closing::NfceDaReceita {
public:
    Situacao situacao(qint64) override { return estado; }
    kv::fiscal::TRetorno_NFe_Sefaz emitir(qint64 venda, bool marcarItens,
                                          const std::function<QString()>& identificarConsumidor) override
    {
        identificacao = identificarConsumidor ? identificarConsumidor() : QStringLiteral("(ninguém pergunta)");
        chamadas << QStringLiteral("emitir %1 %2").arg(venda).arg(marcarItens);
        titulo_durante = titulo ? titulo() : QString();
        const kv::fiscal::TRetorno_NFe_Sefaz r = resultados.isEmpty() ? kv::fiscal::TRetorno_NFe_Sefaz{} : resultados.takeFirst();
        if (r.retorno <= kv::fiscal::Retorno::Contingencia)
            estado = {true, r.retorno == kv::fiscal::Retorno::Autorizada};
        return r;
    }
    void imprimir_danfce(qint64 venda) override { chamadas << QStringLiteral("danfce %1").arg(venda); }
    void abrir_gaveta() override { chamadas << QStringLiteral("gaveta"); }
    void resetar(qint64 venda) override
    {
        chamadas << QStringLiteral("resetar %1").arg(venda);
        estado = {};
    }
    void enviar_email(QWidget*, qint64 venda) override { chamadas << QStringLiteral("email %1").arg(venda); }

    Situacao estado;
    QList<kv::fiscal::TRetorno_NFe_Sefaz> resultados;
    QStringList chamadas;
    std::function<QString()> titulo;
    QString titulo_durante;
    QString identificacao;  // what the consumer identification answered
};

kv::fiscal::TRetorno_NFe_Sefaz retorno(int codigo, int cStat, const QString& motivo)
{
    kv::fiscal::TRetorno_NFe_Sefaz r;
    r.retorno = codigo;
    r.cStat = cStat;
    r.xMotivo = motivo;
    return r;
}

class FimVendaNfce : public FimVenda {
protected:
    std::unique_ptr<Tfrmfimvenda> janela_nfce(std::optional<PagamentoDaVenda> pagamento = std::nullopt)
    {
        kv::closing::ContextoFimVenda contexto{alerts, documentos, config, &nfce,
                                               [this](int acesso) {
                                                   acessos << acesso;
                                                   return autorizado;
                                               },
                                               &launcher, [] { return QStringLiteral("38471290588"); }};
        auto tela = std::make_unique<Tfrmfimvenda>(contexto, 42, pagamento);
        nfce.titulo = [t = tela.get()] { return t->findChild<QLabel*>("lbtitulo")->text(); };
        tela->show();
        QApplication::processEvents();
        return tela;
    }

    NfceRoteirizada nfce;
    kv::platform::RecordingLauncher launcher;
    QList<int> acessos;
    bool autorizado = true;
};

TEST_F(FimVendaNfce, NIssuesPrintsOpensTheDrawerAndASecondNOffersTheReprint)
{
    auto tela = janela_nfce();
    nfce.resultados = {retorno(kv::fiscal::Retorno::Autorizada, 100, "Autorizado o uso da NF-e")};
    tecla(*tela, 'N');
    EXPECT_EQ(nfce.chamadas, (QStringList{"emitir 42 0", "danfce 42", "gaveta"}));
    EXPECT_EQ(nfce.titulo_durante, "Processando NFCe...");
    EXPECT_EQ(nfce.identificacao, "38471290588") << "the document may ask for the consumer";
    EXPECT_EQ(tela->findChild<QLabel*>("lbtitulo")->text(), "RECEITA REALIZADA");
    EXPECT_TRUE(alerts.texts().isEmpty());

    nfce.chamadas.clear();
    alerts.answer({true});
    tecla(*tela, 'n');
    EXPECT_EQ(alerts.texts(), QStringList{"Já foi emitida NFCe para esta receita. Reimprimir DANFCE ?!"});
    EXPECT_EQ(nfce.chamadas, QStringList{"danfce 42"});

    // U sends the e-mail of the document now stored.
    nfce.chamadas.clear();
    tecla(*tela, 'U');
    EXPECT_EQ(nfce.chamadas, QStringList{"email 42"});
}

TEST_F(FimVendaNfce, AFailureSaysWhyAndNMayBeTriedAgain)
{
    auto tela = janela_nfce();
    kv::fiscal::TRetorno_NFe_Sefaz rejeitada = retorno(kv::fiscal::Retorno::NaoEnviada, 108, "Servico Paralisado Momentaneamente");
    rejeitada.mensagem = QStringList{"tentativa 1", "tentativa 2"};
    nfce.resultados = {rejeitada, retorno(kv::fiscal::Retorno::Contingencia, 9999, "NFCe emitida em contingência (Transmitir depois)")};
    tecla(*tela, 'N');
    EXPECT_EQ(alerts.texts(), QStringList{"Não foi possível transmitir a NFCe"});
    EXPECT_EQ(alerts.events().last().second, "108 Servico Paralisado Momentaneamente\ntentativa 1\ntentativa 2");
    EXPECT_EQ(nfce.chamadas, QStringList{"emitir 42 0"});
    // Nothing but the failure: U still has nothing to send.
    alerts.clear();
    tecla(*tela, 'U');
    EXPECT_EQ(alerts.texts(), QStringList{"Não é possível enviar email sem a emissão da NFCe !!"});

    alerts.clear();
    EXPECT_TRUE(tela->findChild<QPushButton*>("btN")->isEnabled());
    tecla(*tela, 'N');
    EXPECT_TRUE(alerts.texts().isEmpty());
    EXPECT_EQ(nfce.chamadas, (QStringList{"emitir 42 0", "emitir 42 0", "danfce 42", "gaveta"}));
}

TEST_F(FimVendaNfce, AfterAClosingTheReceiptThenTheNfceComeOnceAndASecondCopyIsOffered)
{
    config.imprimirCupomAutomatico = true;
    config.emitirNfceAutomatico = true;
    config.nfceSegundaVia = true;
    nfce.resultados = {retorno(kv::fiscal::Retorno::Autorizada, 100, "Autorizado o uso da NF-e")};
    alerts.answer({true});
    auto tela = janela_nfce(PagamentoDaVenda{50, 60, 10});
    QApplication::processEvents();
    EXPECT_EQ(documentos.impressos, (QList<std::pair<QChar, qint64>>{{QChar('E'), 42}}));
    EXPECT_EQ(nfce.chamadas, (QStringList{"emitir 42 0", "danfce 42", "gaveta", "danfce 42"}));
    EXPECT_EQ(alerts.texts(), QStringList{"Deseja imprimir outra via?"});
    tela->hide();
    tela->show();
    QApplication::processEvents();
    EXPECT_EQ(nfce.chamadas.size(), 4);

    // With the DANFCE on screen there is no second copy to offer.
    nfce.chamadas.clear();
    alerts.clear();
    config.nfcePreview = true;
    nfce.estado = {};
    nfce.resultados = {retorno(kv::fiscal::Retorno::Autorizada, 100, "Autorizado o uso da NF-e")};
    auto outra = janela_nfce(PagamentoDaVenda{50, 50, 0});
    QApplication::processEvents();
    EXPECT_EQ(nfce.chamadas, (QStringList{"emitir 42 0", "danfce 42", "gaveta"}));
    EXPECT_TRUE(alerts.texts().isEmpty());
}

TEST_F(FimVendaNfce, IIssuesWithoutPrintingMarksTheItemsAndCloses)
{
    auto tela = janela_nfce();
    nfce.resultados = {retorno(kv::fiscal::Retorno::Autorizada, 100, "Autorizado o uso da NF-e")};
    tecla(*tela, 'I');
    EXPECT_EQ(nfce.chamadas, QStringList{"emitir 42 1"});
    EXPECT_FALSE(tela->isVisible());

    auto denovo = janela_nfce();
    tecla(*denovo, 'i');
    EXPECT_EQ(alerts.texts(), QStringList{"Já foi emitida NFCe para esta receita !"});
    EXPECT_EQ(nfce.chamadas.size(), 1);
}

TEST_F(FimVendaNfce, ResetNeedsItsAccessAndAConfirmation)
{
    nfce.estado = {true, true};
    auto tela = janela_nfce();
    autorizado = false;
    tela->findChild<QPushButton*>("btresetnfce")->click();
    EXPECT_EQ(alerts.texts(), QStringList{"(246) Não autorizado !"});
    EXPECT_EQ(acessos, QList<int>{246});

    autorizado = true;
    alerts.clear();
    alerts.answer({false, true});
    tela->findChild<QPushButton*>("btresetnfce")->click();
    EXPECT_TRUE(nfce.chamadas.isEmpty());
    tela->findChild<QPushButton*>("btresetnfce")->click();
    EXPECT_EQ(nfce.chamadas, QStringList{"resetar 42"});
    alerts.clear();
    tecla(*tela, 'U');
    EXPECT_EQ(alerts.texts(), QStringList{"Não é possível enviar email sem a emissão da NFCe !!"});
}

TEST_F(FimVendaNfce, DHandsTheSaleToTheNfeProgramAndMSaysThereIsNoNfe)
{
    QTemporaryDir pasta;
    config.pastaTerminal = pasta.path();
    auto semPrograma = janela_nfce();
    tecla(*semPrograma, 'D');
    EXPECT_EQ(alerts.texts(), QStringList{"Programa de NF-e não configurado neste terminal !"});
    EXPECT_TRUE(launcher.opened().isEmpty());

    config.programaNfe = QStringLiteral("/opt/nfe/nfe");
    auto tela = janela_nfce();
    alerts.clear();
    tecla(*tela, 'd');
    ASSERT_EQ(launcher.opened().size(), 1);
    EXPECT_EQ(launcher.opened()[0], (kv::platform::LaunchCommand{"/opt/nfe/nfe", {}, pasta.path()}));
    QFile ini(pasta.filePath(kv::closing::kArquivoCupomNfe));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), "42\r\n");
    EXPECT_TRUE(alerts.texts().isEmpty());

    launcher.set_start_succeeds(false);
    tecla(*tela, 'D');
    EXPECT_EQ(alerts.texts(), QStringList{"Não foi possível iniciar o programa de NF-e !"});

    alerts.clear();
    tecla(*tela, 'M');
    EXPECT_EQ(alerts.texts(), QStringList{"Não é possível enviar email sem a emissão da NFe !!"});
}

} // namespace
