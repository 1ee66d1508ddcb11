/*
 * Renders a `Papel` as a single image. Each element is a text line, EAN-13 barcode, QR code, cut
 * or blank space, and `std::visit` sends it to its `faixa_de` overload. That overload draws it on
 * a white strip as wide as the paper. `desenhar` then stacks the strips top to bottom between two
 * vertical margins, so the image height is the sum of the strips' heights plus those margins. Text
 * is drawn character by character in fixed cells sized by `Estilo`. Barcode modules come from
 * `modulos_ean13`, and QR modules from libqrencode.
 */
#include "sim/printer/desenho_papel.h"

#include "sim/printer/ean13.h"

#include <QFont>
#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace kv::sim::impressora {

namespace {

// Centres the printable width on the paper, with equal margins on both sides.
constexpr int kMargem = (kLarguraPapel - kLarguraImpressao) / 2;
constexpr int kMargemVertical = 24;
constexpr int kAlturaCorte = 24;
constexpr int kAlturaHri = 30;

QFont fonte(const Estilo& estilo)
{
    QFont fonte(QStringLiteral("DejaVu Sans Mono"));
    fonte.setStyleHint(QFont::Monospace);
    // The sizes whose advance fills a 12-dot (font A) or 9-dot (font B) cell.
    fonte.setPixelSize(estilo.condensado ? 15 : 20);
    fonte.setBold(estilo.negrito);
    return fonte;
}

int inicio(Alinhamento alinhamento, int largura)
{
    switch (alinhamento) {
    // Centred content starts half the spare printable width in from the margin.
    case Alinhamento::centro: return kMargem + (kLarguraImpressao - largura) / 2;
    case Alinhamento::direita: return kMargem + kLarguraImpressao - largura;
    default: return kMargem;
    }
}

QImage faixa(int altura)
{
    // A negative height is clamped to zero, giving an empty strip.
    QImage imagem(kLarguraPapel, std::max(altura, 0), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    return imagem;
}

// Each character in its own cell, so the columns line up as on the printer
// whatever the font's own advance.
void escrever(QPainter& pintor, int x, int base, const Trecho& trecho)
{
    // Keeps only the condensed choice. The cell is drawn at its unscaled size, and `scale` then
    // stretches it by the style's width and height factors.
    const Estilo normal{.condensado = trecho.estilo.condensado};
    pintor.setFont(fonte(trecho.estilo));
    for (const QChar caractere : trecho.texto) {
        pintor.save();
        // Moves to the top of the scaled cell, measured up from the baseline, so characters of
        // every height share a bottom edge.
        pintor.translate(x, base - trecho.estilo.altura_celula());
        pintor.scale(trecho.estilo.largura, trecho.estilo.altura);
        pintor.drawText(QRect(0, 0, normal.largura_celula(), normal.altura_celula()), Qt::AlignCenter, caractere);
        if (trecho.estilo.sublinhado)
            pintor.fillRect(0, normal.altura_celula() - 2, normal.largura_celula(), 2, Qt::black);
        pintor.restore();
        x += trecho.estilo.largura_celula();
    }
}

QImage faixa_de(const LinhaImpressa& linha)
{
    QImage imagem = faixa(linha.avanco);
    if (linha.trechos.isEmpty())
        return imagem;
    QPainter pintor(&imagem);
    // The whole line is aligned as one block, then its pieces follow left to right.
    int x = inicio(linha.alinhamento, linha.largura());
    for (const Trecho& trecho : linha.trechos) {
        // Every piece gets the line's height as its baseline, so taller pieces extend upward from
        // a common bottom.
        escrever(pintor, x, linha.altura(), trecho);
        x += trecho.texto.size() * trecho.estilo.largura_celula();
    }
    return imagem;
}

QImage faixa_de(const CodigoBarras& barras)
{
    const QList<bool> modulos = modulos_ean13(barras.codigo);
    const int largura = int(modulos.size()) * barras.modulo;
    const int topo = barras.hri_acima ? kAlturaHri : 0;
    // Each human-readable strip adds 30 dots, above and/or below the bars.
    QImage imagem = faixa(topo + barras.altura + (barras.hri_abaixo ? kAlturaHri : 0));
    QPainter pintor(&imagem);
    const int x = inicio(barras.alinhamento, largura);
    for (int i = 0; i < modulos.size(); ++i)
        if (modulos[i])
            pintor.fillRect(x + i * barras.modulo, topo, barras.modulo, barras.altura, Qt::black);
    pintor.setFont(fonte(Estilo()));
    if (barras.hri_acima)
        pintor.drawText(QRect(x, 0, largura, kAlturaHri), Qt::AlignCenter, barras.codigo);
    if (barras.hri_abaixo)
        pintor.drawText(QRect(x, topo + barras.altura, largura, kAlturaHri), Qt::AlignCenter, barras.codigo);
    return imagem;
}

QImage faixa_de(const QrCode& qrcode)
{
    // Any letter other than 'M', 'Q' or 'H' falls back to level L.
    const QRecLevel nivel = qrcode.nivel == 'M'   ? QR_ECLEVEL_M
                            : qrcode.nivel == 'Q' ? QR_ECLEVEL_Q
                            : qrcode.nivel == 'H' ? QR_ECLEVEL_H
                                                  : QR_ECLEVEL_L;
    // Version 0 lets libqrencode pick the smallest symbol that fits. `unique_ptr` frees it with
    // `QRcode_free` on every return.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> simbolo(
        QRcode_encodeData(int(qrcode.dados.size()), reinterpret_cast<const unsigned char*>(qrcode.dados.constData()),
                          0, nivel),
        &QRcode_free);
    if (!simbolo)
        return faixa(0); // the interpreter let through only what fits in a symbol
    const int lado = simbolo->width * qrcode.modulo;
    QImage imagem = faixa(lado);
    QPainter pintor(&imagem);
    const int x = inicio(qrcode.alinhamento, lado);
    for (int linha = 0; linha < simbolo->width; ++linha)
        for (int coluna = 0; coluna < simbolo->width; ++coluna)
            if (simbolo->data[linha * simbolo->width + coluna] & 1)
                pintor.fillRect(x + coluna * qrcode.modulo, linha * qrcode.modulo, qrcode.modulo, qrcode.modulo,
                                Qt::black);
    return imagem;
}

QImage faixa_de(const Corte& corte)
{
    QImage imagem = faixa(kAlturaCorte);
    QPainter pintor(&imagem);
    const int meio = kLarguraPapel / 2;
    // Draws 8-dot dashes every 16 dots. For a partial cut, a dash is skipped unless it ends before
    // 40 dots left of centre or starts beyond 40 dots right of it, leaving a gap in the middle.
    for (int x = 0; x < kLarguraPapel; x += 16)
        if (!corte.parcial || x + 8 < meio - 40 || x > meio + 40)
            pintor.fillRect(x, kAlturaCorte / 2 - 1, 8, 2, Qt::black);
    return imagem;
}

QImage faixa_de(const Espaco& espaco) { return faixa(espaco.pontos); }

} // namespace

QImage desenhar(const Papel& papel)
{
    QList<QImage> faixas;
    // Starts with the top and bottom margins, then adds each strip's height as it is drawn.
    int altura = 2 * kMargemVertical;
    for (const Elemento& elemento : papel.elementos) {
        faixas.append(std::visit([](const auto& e) { return faixa_de(e); }, elemento));
        altura += faixas.last().height();
    }
    QImage imagem = faixa(altura);
    QPainter pintor(&imagem);
    int y = kMargemVertical;
    for (const QImage& parte : faixas) {
        // Each strip is full paper width, so it is placed at x 0.
        pintor.drawImage(0, y, parte);
        y += parte.height();
    }
    return imagem;
}

} // namespace kv::sim::impressora
