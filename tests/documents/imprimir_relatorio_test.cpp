#include "documents/imprimir_relatorio.h"

#include "platform/recording_text_printer.h"
#include "tests/documents/bancos_de_teste.h"
#include "tests/documents/comando.h"

#include <gtest/gtest.h>

namespace kv::documents {
namespace {

using test::comando;

PerfilImpressora termica()
{
    PerfilImpressora p;
    p.encontrado = true;
    p.inicializar = comando({27, 64});
    p.guilhotina = comando({29, 86, 0});
    p.avanco = 2;
    p.largura = 10;
    return p;
}

// GS ( k store of `dados`: length = data + 3.
QString armazenar(const QString& dados)
{
    const int n = dados.size() + 3;
    return comando({29, 40, 107, n & 0xFF, n >> 8, 49, 80, 48}) + dados;
}

const QString kImprimirQr = comando({29, 40, 107, 3, 0, 49, 81, 48});

TEST(RenderizarRelatorio, CentresLinesFeedsAndCutsWithTheProfile)
{
    const QStringList linhas =
        renderizar_relatorio(QStringLiteral("</zera></ce>ABC</lf>fim\n</lf></corte_total>"), termica());
    EXPECT_EQ(linhas, QStringList({comando({27, 64}) + "    ABC   ", "fim", "", " ", " ", comando({29, 86, 0})}));
}

TEST(RenderizarRelatorio, AQrCodeUsesTheModel2SequenceWhenTheProfileHasNoPrefix)
{
    const QString pix = QStringLiteral("00020126580014BR.GOV.BCB.PIX");
    const QStringList linhas = renderizar_relatorio(
        QStringLiteral("</ce><qrcode_largura>8</qrcode_largura><qrcode>") + pix + QStringLiteral("</qrcode></lf>"),
        termica());
    const QString qr = comando({29, 40, 107, 4, 0, 49, 65, 50, 0}) + comando({29, 40, 107, 3, 0, 49, 69, 49}) +
                       comando({29, 40, 107, 3, 0, 49, 67, 8}) + armazenar(pix) + kImprimirQr;
    EXPECT_EQ(linhas, QStringList({comando({27, 97, 1}) + qr + comando({27, 97, 0})}));
}

TEST(RenderizarRelatorio, AQrCodeFollowsTheProfilesPrefixAndALongPayloadSetsTheHighLengthByte)
{
    PerfilImpressora perfil = termica();
    perfil.qrcode = comando({29, 40, 107, 4, 0, 49, 65, 50, 0});
    const QString dados(300, QLatin1Char('x'));
    const QStringList linhas =
        renderizar_relatorio(QStringLiteral("<qrcode>") + dados + QStringLiteral("</qrcode>"), perfil);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0], perfil.qrcode + comando({29, 40, 107, 3, 0, 49, 67, 4}) +
                             comando({29, 40, 107, 47, 1, 49, 80, 48}) + dados + kImprimirQr);
}

TEST(RenderizarRelatorio, UnknownOrUnclosedTagsStayAsText)
{
    EXPECT_EQ(renderizar_relatorio(QStringLiteral("<b>x</b><qrcode>sem fim"), PerfilImpressora{}),
              QStringList({"<b>x</b><qrcode>sem fim"}));
}

class ImprimirRelatorioTest : public test::BancosDeTeste {};

TEST_F(ImprimirRelatorioTest, ResetsPrintsFeedsAndCutsOnTheReceiptPrinter)
{
    abrir({"path"});
    test::insertRow(*local, "path", {{"KV_Nome_Impressora_80mm", "socket://balcao"}});
    platform::RecordingTextPrinter printer;
    ImprimirRelatorio({*local, *shared, printer}, termica(), QStringLiteral("</ce>PIX"));
    ASSERT_EQ(printer.trabalhos().size(), 1);
    EXPECT_EQ(printer.trabalhos()[0].impressora, QStringLiteral("socket://balcao"));
    EXPECT_EQ(printer.trabalhos()[0].linhas,
              QStringList({comando({27, 64}) + "    PIX   ", " ", " ", comando({29, 86, 0})}));
}

} // namespace
} // namespace kv::documents
