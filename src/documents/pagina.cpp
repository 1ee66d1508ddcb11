/*
 * Builds bands by appending positioned texts, frames, rules, images and bar codes, all measured in
 * millimetres. incluir and acrescentar merge one band into another by shifting each element down.
 */
#include "documents/pagina.h"

#include <QStringList>

namespace kv::documents {

// For example, 10 pt gives 10 × 25.4 / 72 × 1.2 ≈ 4.23 mm.
double altura_linha(const Fonte& fonte)
{
    // A point is 25.4 / 72 mm; lines take a fifth more than the type.
    return fonte.pontos * 25.4 / 72.0 * 1.2;
}

void Banda::texto(double x, double y, double largura, const QString& texto, const Fonte& fonte,
                  Qt::Alignment alinhamento)
{
    // The box is always one line of the font tall, and vertical centring is added to whatever
    // alignment is given.
    textos.push_back({QRectF(x, y, largura, altura_linha(fonte)), texto, fonte, alinhamento | Qt::AlignVCenter});
}

// A hidden field is skipped without advancing x, and a zero caption width draws no caption. The
// returned height is one line of `fonte`, even when every field is hidden.
double Banda::campos(double x, double y, const std::vector<Campo>& lista, const Fonte& fonte)
{
    Fonte negrito = fonte;
    negrito.negrito = true;
    for (const Campo& campo : lista) {
        if (campo.oculto)
            continue;
        if (campo.largura_legenda > 0)
            texto(x, y, campo.largura_legenda, campo.legenda, fonte);
        texto(x + campo.largura_legenda, y, campo.largura_valor, campo.valor, campo.valor_negrito ? negrito : fonte);
        x += campo.largura_legenda + campo.largura_valor;
    }
    return altura_linha(fonte);
}

void Banda::caixa_de_linhas(const QRectF& area, const QStringList& linhas, const Fonte& fonte)
{
    molduras.push_back(area);
    const double passo = altura_linha(fonte);
    // Lines fit within the height less 1 mm; for example, a 20 mm box at 10 pt (≈4.23 mm) fits 4
    // lines. Text is inset 1 mm at each side and 0.5 mm from the top.
    const int cabem = static_cast<int>((area.height() - 1.0) / passo);
    for (int i = 0; i < linhas.size() && i < cabem; ++i)
        texto(area.x() + 1.0, area.y() + 0.5 + i * passo, area.width() - 2.0, linhas[i], fonte);
}

void Banda::linha_horizontal(double x, double y, double largura)
{
    // A rule is a filled rectangle 0.2 mm tall.
    tracos.push_back(QRectF(x, y, largura, 0.2));
}

void Banda::incluir(const Banda& outra, double dy)
{
    // Each element is copied and shifted, so `outra` itself is left unchanged.
    for (TextoPosicionado t : outra.textos) {
        t.area.translate(0, dy);
        textos.push_back(t);
    }
    for (QRectF r : outra.molduras)
        molduras.push_back(r.translated(0, dy));
    for (QRectF r : outra.tracos)
        tracos.push_back(r.translated(0, dy));
    for (ImagemPosicionada i : outra.imagens) {
        i.area.translate(0, dy);
        imagens.push_back(i);
    }
    for (BarrasPosicionadas b : outra.barras) {
        b.area.translate(0, dy);
        barras.push_back(b);
    }
}

void Banda::acrescentar(const Banda& outra)
{
    // `outra` is placed at the current height before the band grows, so successive calls stack one
    // under another.
    incluir(outra, altura);
    altura += outra.altura;
}

} // namespace kv::documents
