/*
 * Writes DANFCE lines as an ESC/POS byte stream. linhas_esc_pos resets the printer and selects the
 * code page. It then prints the optional logo as a raster image and emits each line with its own
 * alignment, bold and condensed switches, and ends with paper feeds and an optional cut. Text goes
 * through texto_code_page, while QR lines go through the printer's QR command with their UTF-8
 * bytes. danfce_esc_pos only lays out the data with linhas_danfce and passes on the result.
 */
#include "fiscal/danfce/escpos_danfce.h"

#include "fiscal/danfce/linhas_danfce.h"

#include <QHash>
#include <QPainter>

namespace kv::fiscal {
namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char LF = 0x0A;

// Each int is truncated to one char, so the values given must fit in a byte.
QByteArray bytes(std::initializer_list<int> valores)
{
    QByteArray b;
    for (int v : valores)
        b.append(static_cast<char>(v));
    return b;
}

// The Portuguese letters and signs of each page; ASCII passes through.
const QHash<QChar, uchar>& tabela(CodePage pagina)
{
    static const QHash<QChar, uchar> cp860{
        {u'Ç', 0x80}, {u'ü', 0x81}, {u'é', 0x82}, {u'â', 0x83}, {u'ã', 0x84}, {u'à', 0x85}, {u'Á', 0x86},
        {u'ç', 0x87}, {u'ê', 0x88}, {u'Ê', 0x89}, {u'è', 0x8A}, {u'Í', 0x8B}, {u'Ô', 0x8C}, {u'ì', 0x8D},
        {u'Ã', 0x8E}, {u'Â', 0x8F}, {u'É', 0x90}, {u'À', 0x91}, {u'È', 0x92}, {u'ô', 0x93}, {u'õ', 0x94},
        {u'ò', 0x95}, {u'Ú', 0x96}, {u'ù', 0x97}, {u'Ì', 0x98}, {u'Õ', 0x99}, {u'Ü', 0x9A}, {u'Ù', 0x9D},
        {u'Ó', 0x9F}, {u'á', 0xA0}, {u'í', 0xA1}, {u'ó', 0xA2}, {u'ú', 0xA3}, {u'ñ', 0xA4}, {u'Ñ', 0xA5},
        {u'ª', 0xA6}, {u'º', 0xA7},
    };
    static const QHash<QChar, uchar> cp850{
        {u'Ç', 0x80}, {u'ü', 0x81}, {u'é', 0x82}, {u'â', 0x83}, {u'à', 0x85}, {u'ç', 0x87}, {u'ê', 0x88},
        {u'è', 0x8A}, {u'É', 0x90}, {u'ô', 0x93}, {u'ò', 0x95}, {u'ù', 0x97}, {u'Ü', 0x9A}, {u'á', 0xA0},
        {u'í', 0xA1}, {u'ó', 0xA2}, {u'ú', 0xA3}, {u'ñ', 0xA4}, {u'Ñ', 0xA5}, {u'ª', 0xA6}, {u'º', 0xA7},
        {u'Á', 0xB5}, {u'Â', 0xB6}, {u'À', 0xB7}, {u'ã', 0xC6}, {u'Ã', 0xC7}, {u'Ê', 0xD2}, {u'Í', 0xD6},
        {u'Ó', 0xE0}, {u'Ô', 0xE2}, {u'Ò', 0xE3}, {u'õ', 0xE4}, {u'Õ', 0xE5}, {u'Ú', 0xE9}, {u'Ù', 0xEB},
    };
    return pagina == CodePage::Cp860 ? cp860 : cp850;
}

}  // namespace

// Printable ASCII is copied as it is and mapped letters take their page byte. Any other character
// is decomposed and keeps its base letter when that is printable ASCII, so a 'Ì' on page 850
// prints as 'I'. Control characters such as a newline become '?'.
QByteArray texto_code_page(const QString& texto, CodePage codePage)
{
    const auto& mapa = tabela(codePage);
    QByteArray saida;
    saida.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            saida.append(static_cast<char>(c.unicode()));
        } else if (const auto it = mapa.constFind(c); it != mapa.cend()) {
            saida.append(static_cast<char>(*it));
        } else {
            const QString base = QString(c).normalized(QString::NormalizationForm_D);
            const QChar letra = base.isEmpty() ? QChar() : base.at(0);
            saida.append(letra.unicode() >= 0x20 && letra.unicode() < 0x7F ? static_cast<char>(letra.unicode()) : '?');
        }
    }
    return saida;
}

QByteArray comando_qr_code(const QByteArray& dados)
{
    // The stored length counts the data plus the three function bytes that follow it, sent as low
    // and high bytes; 300 bytes of data give 303, sent as 47 and 1.
    const int tamanho = int(dados.size()) + 3;
    QByteArray c;
    c += bytes({GS, '(', 'k', 4, 0, 49, 65, 50, 0});            // model 2
    c += bytes({GS, '(', 'k', 3, 0, 49, 67, 4});                // module size 4
    c += bytes({GS, '(', 'k', 3, 0, 49, 69, 48});               // error level L
    c += bytes({GS, '(', 'k', tamanho % 256, tamanho / 256, 49, 80, 48}) + dados;  // store
    c += bytes({GS, '(', 'k', 3, 0, 49, 81, 48});               // print
    return c;
}

// The picture is only shrunk, never enlarged, and keeps its aspect ratio within the limits.
QByteArray comando_imagem(const QImage& imagem, int larguraMaxima, int alturaMaxima)
{
    QImage escala = imagem;
    if (escala.width() > larguraMaxima || escala.height() > alturaMaxima)
        escala = escala.scaled(larguraMaxima, alturaMaxima, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Transparent parts print as the paper: flatten on white first.
    QImage branco(escala.size(), QImage::Format_RGB32);
    branco.fill(Qt::white);
    {
        QPainter p(&branco);
        p.drawImage(0, 0, escala);
    }
    const QImage cinza = branco.convertToFormat(QImage::Format_Grayscale8);
    // Rows are packed eight pixels to a byte, rounded up, so a width of 300 needs 38 bytes per
    // row.
    const int bytesLinha = (cinza.width() + 7) / 8;
    // Width in bytes and height in dots follow as low/high byte pairs, and the packed rows come
    // after them.
    QByteArray c = bytes({GS, 'v', '0', 0, bytesLinha % 256, bytesLinha / 256, cinza.height() % 256, cinza.height() / 256});
    for (int y = 0; y < cinza.height(); ++y) {
        const uchar* linha = cinza.constScanLine(y);
        for (int b = 0; b < bytesLinha; ++b) {
            uchar oito = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = b * 8 + bit;
                // Pixels darker than mid-gray print black, with the leftmost pixel in the high
                // bit. Padding bits past the width stay 0 and print white.
                if (x < cinza.width() && linha[x] < 128)
                    oito |= static_cast<uchar>(0x80 >> bit);
            }
            c.append(static_cast<char>(oito));
        }
    }
    return c;
}

QByteArray danfce_esc_pos(const DadosDanfce& d, const OpcoesEscPos& opcoes)
{
    return linhas_esc_pos(linhas_danfce(d, opcoes.colunas), d.logo, opcoes);
}

QByteArray linhas_esc_pos(const QList<LinhaDanfce>& linhas, const QImage& logo, const OpcoesEscPos& opcoes)
{
    // ESC @ clears any state left by an earlier job before the code page is chosen from the
    // options.
    QByteArray saida = bytes({ESC, '@', ESC, 't', opcoes.codePage == CodePage::Cp860 ? 3 : 2});
    if (!logo.isNull()) {
        // Font A is 12 dots wide: two thirds of the paper, a few lines high.
        saida += bytes({ESC, 'a', 1});
        // With the default 48 columns the logo is at most 48 × 12 × 2 / 3 = 384 dots wide and 160
        // dots high, centered.
        saida += comando_imagem(logo, opcoes.colunas * 12 * 2 / 3, 160);
        saida += LF;
    }
    for (const LinhaDanfce& linha : linhas) {
        // Alignment is set again on every line, so no line inherits the one before.
        saida += bytes({ESC, 'a', linha.centro ? 1 : 0});
        if (linha.tipo == LinhaDanfce::Tipo::QrCode) {
            // QR lines send the raw UTF-8 text, not the code-page bytes, and ignore bold and
            // condensed.
            saida += comando_qr_code(linha.texto.toUtf8());
            saida += LF;
            continue;
        }
        // Bold and condensed are switched off after the text in reverse order, so neither carries
        // into the next line.
        if (linha.negrito)
            saida += bytes({ESC, 'E', 1});
        if (linha.condensado)
            saida += bytes({ESC, 'M', 1});
        saida += texto_code_page(linha.texto, opcoes.codePage);
        if (linha.condensado)
            saida += bytes({ESC, 'M', 0});
        if (linha.negrito)
            saida += bytes({ESC, 'E', 0});
        saida += LF;
    }
    // Left alignment is restored before the feed, so the printer is left as the next job expects.
    saida += bytes({ESC, 'a', 0});
    saida += QByteArray(opcoes.linhasAvanco, LF);
    // GS V 1 cuts after the feed lines, so the last printed line clears the cutter.
    if (opcoes.cortar)
        saida += bytes({GS, 'V', 1});
    return saida;
}

}  // namespace kv::fiscal
