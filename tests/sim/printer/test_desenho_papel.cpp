#include "sim/printer/desenho_papel.h"
#include "sim/printer/interpretador_esc_pos.h"

#include "support/ensure_application.h"
#include "tests/sim/printer/cupom_de_exemplo.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv::sim::impressora::test {
namespace {

// What a bar-code reader finds of `formato` in the picture.
QByteArray ler_simbolo(const QImage& imagem, const QString& formato)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("papel.png");
    EXPECT_TRUE(imagem.save(arquivo));
    QProcess leitor;
    leitor.start("ZXingReader", {"-format", formato, "-bytes", arquivo});
    EXPECT_TRUE(leitor.waitForFinished(30000)) << "ZXingReader (zxing-cpp-tools) did not run";
    return leitor.readAllStandardOutput().trimmed();
}

// The first and last columns with ink between two rows.
std::pair<int, int> tinta_entre(const QImage& imagem, int de, int ate)
{
    int primeira = imagem.width(), ultima = -1;
    for (int y = de; y < ate; ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (qGray(imagem.pixel(x, y)) < 128) {
                primeira = std::min(primeira, x);
                ultima = std::max(ultima, x);
            }
    return {primeira, ultima};
}

class DesenhoPapel : public ::testing::Test {
protected:
    void SetUp() override { kv::test::ensure_application(); }
};

TEST_F(DesenhoPapel, DrawsBarCodesThatAReaderDecodes)
{
    const QImage imagem = desenhar(interpretar(cupom_de_exemplo()));
    EXPECT_EQ(imagem.width(), kLarguraPapel);
    EXPECT_EQ(ler_simbolo(imagem, "EAN-13"), "7898357410015");
    EXPECT_EQ(ler_simbolo(imagem, "QRCode"), kPayloadQrcode);
}

TEST_F(DesenhoPapel, DrawsDoubleWidthCentredAndCondensedNarrower)
{
    const QImage imagem = desenhar(interpretar(bytes({0x1B, 'a', 1, 0x1D, '!', 0x11}) + "MERCADO\n"
                                               + bytes({0x1D, '!', 0, 0x1B, 'a', 0, 0x0F}) + QByteArray(64, 'X') + "\n"));
    // Seven characters of 24 dots in the middle of the 640-dot paper: from
    // dot 236 to 404, less the sides of the glyphs.
    const auto [inicio_titulo, fim_titulo] = tinta_entre(imagem, 24, 24 + 48);
    EXPECT_GE(inicio_titulo, 236);
    EXPECT_LT(inicio_titulo, 236 + 12);
    EXPECT_LE(fim_titulo, 404);
    EXPECT_GT(fim_titulo, 404 - 12);
    // Sixty-four condensed characters fill the 576 printable dots.
    const auto [inicio, fim] = tinta_entre(imagem, 24 + 48, 24 + 48 + 30);
    EXPECT_GE(inicio, 32);
    EXPECT_LT(inicio, 32 + 9);
    EXPECT_LE(fim, 608);
    EXPECT_GT(fim, 608 - 9);
}

} // namespace
} // namespace kv::sim::impressora::test
