#pragma once
// A page document as its layout composes it: bands of positioned texts,
// frames, pictures and bar codes, in millimetres from each band's top left.
// One drawing (desenho_pagina.h) puts it on paper, in the preview and in a
// PDF alike, so every output shows the same page.

#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <vector>

namespace kv::documents {

struct Fonte {
    QString familia = QStringLiteral("Arial");
    double pontos = 10;
    bool negrito = false;
};

inline Fonte arial(double pontos, bool negrito = false) { return {QStringLiteral("Arial"), pontos, negrito}; }
inline Fonte courier(double pontos) { return {QStringLiteral("Courier New"), pontos, false}; }

// The height of one line of text in the font, in millimetres.
double altura_linha(const Fonte& fonte);

struct TextoPosicionado {
    QRectF area;
    QString texto;
    Fonte fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    bool numero_pagina = false; // the text is replaced by the page's number
};

struct ImagemPosicionada {
    QRectF area;
    QImage imagem;
};

// An EAN-13 bar code with its digits under the bars.
struct BarrasPosicionadas {
    QRectF area;
    QString codigo;
};

// A caption and its value side by side. A hidden one is not drawn and takes
// no width: what follows it on the row moves left.
struct Campo {
    QString legenda;
    QString valor;
    double largura_legenda = 0;
    double largura_valor = 0;
    bool oculto = false;
    bool valor_negrito = false;
};

class Banda {
public:
    Banda() = default;
    explicit Banda(double altura) : altura(altura) {}

    double altura = 0;
    std::vector<TextoPosicionado> textos;
    std::vector<QRectF> molduras;
    std::vector<QRectF> tracos; // filled rectangles: rules and lines
    std::vector<ImagemPosicionada> imagens;
    std::vector<BarrasPosicionadas> barras;

    // One line of text at (x, y), cut to `largura` when longer.
    void texto(double x, double y, double largura, const QString& texto, const Fonte& fonte,
               Qt::Alignment alinhamento = Qt::AlignLeft);
    // A row of captions and values from x; returns the row's height.
    double campos(double x, double y, const std::vector<Campo>& campos, const Fonte& fonte);
    // A framed box of fixed height: the lines that do not fit are left out.
    void caixa_de_linhas(const QRectF& area, const QStringList& linhas, const Fonte& fonte);
    void linha_horizontal(double x, double y, double largura);
    // Everything of `outra` placed `dy` lower in this band.
    void incluir(const Banda& outra, double dy);
    // `outra` under what this band holds; the band grows by its height.
    void acrescentar(const Banda& outra);
};

struct DocumentoPagina {
    QString nome; // the job's name
    QPageSize papel = QPageSize(QPageSize::A4);
    QMarginsF margens{10, 10, 10, 10};
    Banda cabecalho;             // top of every page
    Banda titulo;                // once, under the first page's header
    std::vector<Banda> detalhe;  // flows over as many pages as needed
    Banda resumo;                // after the detail; whole on one page
    Banda rodape;                // foot of every page
};

} // namespace kv::documents
