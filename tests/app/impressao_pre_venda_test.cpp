// The print choices of a stored pre-sale on the terminal: the PDF lands
// where the operator said, under the name proposed; a choice without a
// pre-sale says so; the matrix printer, not driven here, is not offered.

#include "app/princ/impressao_pre_venda_do_terminal.h"
#include "documents/documentos_da_venda.h"
#include "support/ensure_application.h"
#include "tests/app/demo_terminal.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kv::app::test {
namespace {

using presale::ImpressoPreVenda;

class ImpressaoPreVendaTest : public ::testing::Test, public DemoTerminal {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    // The nullptr arguments leave no printer or parent.
    DocumentosDoTerminal documentos{dados, host, clock, nullptr};
    QTemporaryDir pasta;
    QString proposto;
    // The save-path callback keeps the proposed path and moves the file into the temporary folder
    // under the same file name.
    ImpressaoPreVendaDoTerminal impressao{documentos, {dados, alerts, clock}, nullptr, [this](const QString& p) {
                                              proposto = p;
                                              return pasta.filePath(QFileInfo(p).fileName());
                                          }};
};

TEST_F(ImpressaoPreVendaTest, ThePdfGoesWhereTheOperatorSaid)
{
    // The date and time are bound in order to the two placeholders.
    dados.shared().exec(QStringLiteral("insert into pre (numero, data, hora, codigo, vendedor, id, identificador, vlbruto, "
                                       "vl_liquido_geral) values (4321, ?, ?, 1, 1, 'BALCAO', '5200000043210', 10, 10)"),
                        {QDate(2026, 12, 14), QTime(9, 0)});
    // False means a pre-sale, so the proposed name is PRE-4321.pdf.
    impressao.imprimir(ImpressoPreVenda::Pdf, 4321, false);
    EXPECT_EQ(QFileInfo(proposto).fileName(), QStringLiteral("PRE-4321.pdf"));
    QFile pdf(pasta.filePath(QStringLiteral("PRE-4321.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with the %PDF header.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));

    // True prints the same number as a quote, which changes the prefix to ORC.
    impressao.imprimir(ImpressoPreVenda::Pdf, 4321, true);
    EXPECT_EQ(QFileInfo(proposto).fileName(), QStringLiteral("ORC-4321.pdf"));

    // No stored pre-sale has number 0, so printing it throws instead of writing a file.
    EXPECT_THROW(impressao.imprimir(ImpressoPreVenda::Pdf, 0, false), documents::DocumentoIndisponivel);
    // No printer is driven for the matrix format, so it is never offered.
    EXPECT_FALSE(impressao.oferece(ImpressoPreVenda::Matricial80Colunas, false));
    EXPECT_FALSE(impressao.oferece(ImpressoPreVenda::Ticket80mm, true)) << "a quote has no ticket";
}

} // namespace
} // namespace kv::app::test
