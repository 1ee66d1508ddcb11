#include "presale/screens/observacao_orcamento.h"

#include "core/windows_1252.h"
#include "platform/local_data_folder_files.h"
#include "support/ensure_application.h"
#include "support/quando_abrir.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::presale {
namespace {

class ObservacaoOrcamentoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    void SetUp() override
    {
        // The back office writes its terms in code page 1252.
        ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("documentos")));
        QFile termo(pasta.filePath(QStringLiteral("documentos/termo_orcamentos.txt")));
        ASSERT_TRUE(termo.open(QIODevice::WriteOnly));
        termo.write(core::to_windows_1252(QStringLiteral("Válido por 5 dias.")));
    }

    QTemporaryDir pasta;
    platform::LocalDataFolderFiles arquivos{pasta.path()};
};

TEST_F(ObservacaoOrcamentoTest, ProposesTheShopsTermsAndGivesWhatWasConfirmed)
{
    QString proposta;
    test::quando_abrir(QStringLiteral("frmobsorcamento"), [&](QWidget* janela) {
        auto* memo = janela->findChild<QPlainTextEdit*>(QStringLiteral("memo"));
        proposta = memo->toPlainText();
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QStringLiteral(" Frete incluso."));
        janela->findChild<QPushButton*>(QStringLiteral("btsalvar"))->click();
    });
    EXPECT_EQ(ObservacaoOrcamento::pedir(nullptr, arquivos), QStringLiteral("Válido por 5 dias. Frete incluso."));
    EXPECT_EQ(proposta, QStringLiteral("Válido por 5 dias."));

    test::quando_abrir(QStringLiteral("frmobsorcamento"),
                       [](QWidget* janela) { QTest::keyClick(janela, Qt::Key_Escape); });
    EXPECT_EQ(ObservacaoOrcamento::pedir(nullptr, arquivos), std::nullopt) << "Esc stores no quote";
}

} // namespace
} // namespace kv::presale
