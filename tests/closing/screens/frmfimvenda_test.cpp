#include "closing/screens/frmfimvenda.h"

#include "platform/scripted_alerts.h"
#include "platform/text_printer.h"
#include "ui/funcao_indisponivel.h"
#include "ui/guarda_erro_banco.h"

#include "support/ensure_application.h"
#include "tests/documents/documentos_gravados.h"

#include <QApplication>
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
    // Keys O and P print the documents of the buttons hinted Q and O; the
    // NFC-e, e-mail, NF-e and browser keys belong to later windows.
    const struct {
        char tecla;
        QChar impresso; // null: "not available"
    } casos[] = {{'a', 'A'}, {'B', 'B'}, {'c', 'C'}, {'e', 'E'}, {'F', 'F'}, {'g', 'G'}, {'H', 'H'},
                 {'j', 'J'}, {'K', 'K'}, {'l', 'L'}, {'o', 'O'}, {'P', 'P'}, {'r', 'R'}, {'S', 'S'},
                 {'t', 'T'}, {'D', {}},  {'i', {}},  {'M', {}},  {'n', {}},  {'Q', {}},  {'u', {}},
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
    // The hooks stay pressable: a failure elsewhere never disables N.
    EXPECT_TRUE(tela->findChild<QPushButton*>("btN")->isEnabled());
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

} // namespace
