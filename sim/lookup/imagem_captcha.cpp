/*
 * Draws a digit string as a PNG. The digits are scaled-up 3×5 glyphs on a light ground speckled by
 * a Mersenne Twister seeded with `semente`. The same generator also shifts each digit up or down,
 * so the same digits and seed always give the same picture.
 */
#include "sim/lookup/imagem_captcha.h"

#include <QBuffer>
#include <QImage>

#include <array>
#include <random>

namespace kv::sim {
namespace {

// Each digit in 3 columns by 5 rows, one row a string.
constexpr std::array<std::array<const char*, 5>, 10> kFonte = {{
    {"###", "#.#", "#.#", "#.#", "###"},
    {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"},
    {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
}};
// Each glyph dot becomes an 8×8 pixel block.
constexpr int kEscala = 8;

} // namespace

QByteArray imagem_captcha(const QString& digitos, unsigned semente)
{
    std::mt19937 sorteio(semente);
    // Each digit takes 4 columns (3 plus a gap), and there is one extra column of margin. The
    // image is 7 rows high: the 5 glyph rows plus a margin above and below. For five digits that
    // is 5·4·8+8 = 168 by 56 pixels.
    QImage imagem(int(digitos.size()) * 4 * kEscala + kEscala, 7 * kEscala, QImage::Format_RGB32);
    imagem.fill(qRgb(235, 235, 225));
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (sorteio() % 9 == 0)
                imagem.setPixel(x, y, qRgb(150, 150, 170));
    for (int i = 0; i < digitos.size(); ++i) {
        // This relies on every character being a digit, as the header requires.
        const auto& glifo = kFonte[std::size_t(digitos.at(i).digitValue())];
        // The shift is from -2 to +2 pixels. The top margin keeps it inside the image: the highest
        // y is 8+4·8+7+2 = 49 < 56, and the lowest is 8-2 = 6.
        const int deslocamento = int(sorteio() % 5) - 2;
        for (int linha = 0; linha < 5; ++linha)
            for (int coluna = 0; coluna < 3; ++coluna)
                if (glifo[std::size_t(linha)][coluna] == '#')
                    for (int dy = 0; dy < kEscala; ++dy)
                        for (int dx = 0; dx < kEscala; ++dx)
                            imagem.setPixel(kEscala + (i * 4 + coluna) * kEscala + dx,
                                            kEscala + linha * kEscala + dy + deslocamento, qRgb(40, 40, 90));
    }
    // The PNG is encoded straight into the returned byte array through a `QBuffer`.
    QByteArray png;
    QBuffer saida(&png);
    saida.open(QIODevice::WriteOnly);
    imagem.save(&saida, "PNG");
    return png;
}

} // namespace kv::sim
