/*
 * Derives the operator's view of a printed receipt from its ordered list of elements. Each line's
 * text, width and height are computed from its runs. The Papel accessors filter the variant list
 * by alternative through one template helper, keeping top-to-bottom order. Nothing here changes
 * the paper, and each accessor rebuilds its answer from elementos on every call.
 */
#include "sim/printer/papel.h"

#include <algorithm>

namespace kv::sim::impressora {

QString LinhaImpressa::texto() const
{
    QString texto;
    for (const Trecho& trecho : trechos)
        texto += trecho.texto;
    return texto;
}

int LinhaImpressa::largura() const
{
    int pontos = 0;
    // Width is the sum over runs of characters times cell width: 10 condensed characters at
    // magnification 2 give 10 × 18 = 180 dots.
    for (const Trecho& trecho : trechos)
        pontos += trecho.texto.size() * trecho.estilo.largura_celula();
    return pontos;
}

int LinhaImpressa::altura() const
{
    // Starts from the normal font A cell of 24 dots, so a line with no runs, or only condensed
    // ones (17 dots), still reports at least 24.
    int pontos = Estilo().altura_celula();
    for (const Trecho& trecho : trechos)
        pontos = std::max(pontos, trecho.estilo.altura_celula());
    return pontos;
}

bool LinhaImpressa::dupla_largura() const
{
    return std::any_of(trechos.begin(), trechos.end(), [](const Trecho& trecho) { return trecho.estilo.largura > 1; });
}

namespace {

template <typename Tipo>
QList<Tipo> do_tipo(const QList<Elemento>& elementos)
{
    QList<Tipo> achados;
    // Copies each match in the order of elementos and skips elements of other alternatives.
    for (const Elemento& elemento : elementos)
        if (const auto* achado = std::get_if<Tipo>(&elemento))
            achados.append(*achado);
    return achados;
}

} // namespace

QList<LinhaImpressa> Papel::linhas_impressas() const { return do_tipo<LinhaImpressa>(elementos); }

QStringList Papel::linhas() const
{
    QStringList textos;
    for (const LinhaImpressa& linha : linhas_impressas())
        textos.append(linha.texto());
    return textos;
}

QList<Corte> Papel::cortes() const { return do_tipo<Corte>(elementos); }

QStringList Papel::codigos_barras() const
{
    QStringList codigos;
    for (const CodigoBarras& barras : do_tipo<CodigoBarras>(elementos))
        codigos.append(barras.codigo);
    return codigos;
}

QList<QByteArray> Papel::qrcodes() const
{
    QList<QByteArray> dados;
    for (const QrCode& qrcode : do_tipo<QrCode>(elementos))
        dados.append(qrcode.dados);
    return dados;
}

bool Papel::em_branco() const
{
    // True on an empty paper too. A line counts as blank when its text is only whitespace, and any
    // bar code or QR code makes the paper not blank.
    return std::all_of(elementos.begin(), elementos.end(), [](const Elemento& elemento) {
        const auto* linha = std::get_if<LinhaImpressa>(&elemento);
        return std::holds_alternative<Corte>(elemento) || std::holds_alternative<Espaco>(elemento)
               || (linha && linha->texto().trimmed().isEmpty());
    });
}

} // namespace kv::sim::impressora
