/*
 * Builds the bands of a printed sales document: the store header, the sale header, item column
 * titles and rows, the payment and totals summary, and the receipt stub. Each builder fills a
 * Banda with texts, fields, frames and images at fixed positions. It advances a y cursor by the
 * height each campos or line call returns and sets the band's height from where that cursor ends.
 * Item columns come in two layouts chosen by letra_maior; titles and rows must use the same layout
 * for their widths to line up.
 */
#include "documents/blocos_pagina.h"

#include "documents/textos_impressos.h"

namespace kv::documents {
namespace {

const Fonte kArial10 = arial(10);
const Fonte kArial7 = arial(7);
const Fonte kCourier7 = courier(7);

// There are two fixed layouts, both summing to 190 units. One has eight columns for the small
// font; the other has five for the larger font and drops reference, unit and brand.
const std::vector<Coluna>& colunas_itens(bool letra_maior)
{
    static const std::vector<Coluna> todas = {
        {QStringLiteral("Referência"), 22, Qt::AlignLeft},  {QStringLiteral("Descrição do Produto"), 60, Qt::AlignLeft},
        {QStringLiteral("UN"), 8, Qt::AlignLeft},           {QStringLiteral("Marca / Fabricante"), 28, Qt::AlignLeft},
        {QStringLiteral("Qtde"), 16, Qt::AlignRight},       {QStringLiteral("Preço"), 18, Qt::AlignRight},
        {QStringLiteral("Desc. %"), 14, Qt::AlignRight},    {QStringLiteral("Total"), 24, Qt::AlignRight},
    };
    static const std::vector<Coluna> maiores = {
        {QStringLiteral("Descrição do Produto"), 96, Qt::AlignLeft}, {QStringLiteral("Qtde"), 24, Qt::AlignRight},
        {QStringLiteral("Preço"), 24, Qt::AlignRight},              {QStringLiteral("Desc. %"), 20, Qt::AlignRight},
        {QStringLiteral("Total"), 26, Qt::AlignRight},
    };
    return letra_maior ? maiores : todas;
}

// Legends are read as UTF-8, so accented literals such as Endereço print as written.
Campo campo(const char* legenda, double largura_legenda, const QString& valor, double largura_valor)
{
    return Campo{QString::fromUtf8(legenda), valor, largura_legenda, largura_valor};
}

Campo identificador(const CabecalhoVenda& v, int i, bool ocultar)
{
    // Uses slot i of the sale's four identifier legends and values. The trailing flag is set only
    // when ocultar is on and that value is blank.
    return Campo{v.descricao_id[i], v.id[i], 32, 50, ocultar && v.id[i].trimmed().isEmpty()};
}

QString junto(const QString& a, const QString& b)
{
    // Trimming leaves no stray space when one half is empty: code 12 with no name gives '12'.
    return (a + u' ' + b).trimmed();
}

} // namespace

VarianteLoja loja_com_fones()
{
    // Starts from VarianteLoja's defaults, relabels the phone field and turns off e-mail and page
    // number.
    VarianteLoja v;
    v.legenda_fone = QStringLiteral("Fone(s)");
    v.email = false;
    v.numero_pagina = false;
    return v;
}

void detalhe_de_linhas(DocumentoPagina& documento, const QStringList& linhas, const Fonte& fonte)
{
    for (const QString& linha : linhas) {
        // Each line gets a band of its own, one line of the font tall.
        Banda b(altura_linha(fonte));
        b.texto(0, 0, kLarguraA4, linha, fonte);
        documento.detalhe.push_back(b);
    }
}

double linhas_de_texto(Banda& banda, double x, double y, double largura, const QStringList& linhas,
                       const Fonte& fonte)
{
    for (const QString& linha : linhas) {
        banda.texto(x, y, largura, linha, fonte);
        y += altura_linha(fonte);
    }
    // Returns the y below the last line, so the caller can continue from there.
    return y;
}

Banda bloco_loja(const LojaImpressa& loja, const VarianteLoja& variante, double largura)
{
    // The band is a fixed 28 tall. The logo frame takes 32 by 24 at the left, and the text starts
    // at x 35.
    Banda b(28);
    b.molduras.push_back(QRectF(0, 0, 32, 24));
    // The image is inset half a unit on each side of the frame.
    if (!loja.logo.isNull())
        b.imagens.push_back({QRectF(0.5, 0.5, 31, 23), loja.logo});
    const double x = 35;
    // The right 28 units are kept free of store text; the page number, when shown, is drawn there.
    const double w = largura - x - 28;
    double y = 0;
    b.texto(x, y, w, loja.fantasia, arial(15, true));
    y += altura_linha(arial(15, true));
    b.texto(x, y, w, loja.razao, arial(10, true));
    y += altura_linha(kArial10);
    y += b.campos(x, y, {campo("Endereço", 18, loja.endereco_completo, w - 18)}, kArial10);
    y += b.campos(x, y, {campo("Bairro", 13, loja.bairro, 45), campo("Cidade", 14, loja.cidade, 45),
                         campo("UF", 7, loja.uf, 10)},
                  kArial10);
    std::vector<Campo> contatos{Campo{variante.legenda_fone, loja.telefone, 24, 40}};
    if (variante.email)
        contatos.push_back(campo("E-Mail", 14, loja.email, w - 24 - 40 - 14));
    y += b.campos(x, y, contatos, kArial10);
    // Last row: its height is not added because y is not used after it.
    if (variante.pagina_web)
        b.campos(x, y, {campo("Página", 14, loja.pagina, w - 14)}, kArial10);
    if (variante.numero_pagina) {
        b.texto(largura - 26, 0, 16, QStringLiteral("Página:"), kArial10);
        // The number slot is an empty, right-aligned box, 10 wide at the right edge, with the
        // trailing flag set.
        TextoPosicionado numero{QRectF(largura - 10, 0, 10, altura_linha(kArial10)), QString(), kArial10,
                                Qt::AlignRight | Qt::AlignVCenter, true};
        b.textos.push_back(numero);
    }
    return b;
}

Banda bloco_venda(const CabecalhoVenda& v, const OpcoesVenda& o)
{
    // The height is set at the end from the rows actually added.
    Banda b;
    const Fonte cliente = o.letra_maior ? arial(12) : kArial10;
    const bool ocultar = o.ocultar_identificadores;
    double y = 0;
    // The legend comes from the options, and the number is followed by the suffix; trimming drops
    // the space when the suffix is empty.
    Campo numero = campo("", 32, (QString::number(v.numero) + u' ' + o.sufixo_numero).trimmed(), 45);
    numero.legenda = o.legenda_numero;
    numero.valor_negrito = true;
    y += b.campos(0, y, {numero, campo("Data:", 11, data_impressa(v.data), 25),
                         campo("Hora:", 11, hora_impressa(v.hora), 25)},
                  kArial10);
    y += b.campos(0, y, {campo("Cliente", 16, junto(QString::number(v.codigo), v.nome_cliente), 110),
                         campo("Telefone:", 18, v.telefone, 46)},
                  cliente);
    // An optional row pushes every row below it down by its height.
    if (o.documentos_cliente)
        y += b.campos(0, y, {campo("CNPJ/CPF:", 20, v.cnpj, 60), campo("Insc.Estadual:", 26, v.ie, 60)}, cliente);
    y += b.campos(0, y, {campo("Endereço:", 20, v.endereco, 96), campo("Nro.:", 11, v.nro, 20),
                         campo("Compl.:", 15, v.complemento, 28)},
                  cliente);
    y += b.campos(0, y, {campo("Cidade:", 16, v.cidade, 70), campo("UF:", 8, v.uf, 10), campo("Email:", 13, v.email, 83)},
                  cliente);
    y += b.campos(0, y, {campo("Bairro:", 16, v.bairro, 92), identificador(v, 0, ocultar)}, kArial10);
    y += b.campos(0, y, {campo("Atendente.:", 22, junto(QString::number(v.atendente), v.nomeatendente), 86),
                         identificador(v, 1, ocultar)},
                  kArial10);
    y += b.campos(0, y, {campo("Vendedor.:", 22, junto(QString::number(v.vendedor), v.nomevendedor), 86),
                         identificador(v, 2, ocultar)},
                  kArial10);
    // The fourth identifier stands alone at x 108, the column where the other three sit after a
    // 22-wide legend and an 86-wide value.
    y += b.campos(108, y, {identificador(v, 3, ocultar)}, kArial10);
    if (o.entrega) {
        y += b.campos(0, y, {campo("Endereço de entrega.:", 40, v.enderecoentrega, 150)}, kArial10);
        y += b.campos(0, y, {campo("Cidade:", 16, v.cidadeentrega, 80), campo("Bairro:", 16, v.bairroentrega, 78)},
                      kArial10);
        y += b.campos(0, y, {campo("Obs.:", 12, v.obsentrega, 178)}, kArial10);
    }
    // One unit of space is left below the last row.
    b.altura = y + 1;
    return b;
}

Banda titulos_colunas(const std::vector<Coluna>& colunas, const Fonte& fonte)
{
    // The band is one line plus 1.5 units: titles sit 0.5 down and a rule is drawn 0.5 above the
    // bottom.
    Banda b(altura_linha(fonte) + 1.5);
    double x = 0;
    for (const Coluna& c : colunas) {
        // Each text is one unit narrower than its column, leaving a gap between neighbours.
        b.texto(x, 0.5, c.largura - 1, c.titulo, fonte, c.alinhamento);
        x += c.largura;
    }
    b.linha_horizontal(0, b.altura - 0.5, kLarguraA4);
    return b;
}

Banda linha_colunas(const std::vector<Coluna>& colunas, const std::vector<QString>& valores, const Fonte& fonte)
{
    Banda b(altura_linha(fonte));
    double x = 0;
    // Only as many cells are drawn as the shorter of columns and values; the extras of either are
    // ignored.
    for (std::size_t i = 0; i < colunas.size() && i < valores.size(); ++i) {
        b.texto(x, 0, colunas[i].largura - 1, valores[i].trimmed(), fonte, colunas[i].alinhamento);
        x += colunas[i].largura;
    }
    return b;
}

Banda titulos_itens(bool letra_maior)
{
    return titulos_colunas(colunas_itens(letra_maior), letra_maior ? arial(12, true) : arial(7, true));
}

Banda linha_item(const LinhaItem& item, bool letra_maior)
{
    if (letra_maior)
        return linha_colunas(colunas_itens(true), {item.descricao, item.qtde, item.preco, item.desconto, item.total},
                             arial(12));
    return linha_colunas(colunas_itens(false),
                         {item.ref, item.descricao, item.un, item.marca, item.qtde, item.preco, item.desconto, item.total},
                         kArial7);
}

std::vector<LinhaTotal> linhas_totais(const ValoresTotais& v, bool ocultar_zerados)
{
    // Compares in whole cents after rounding: 0.004 counts as zero, 0.01 does not.
    const auto zero = [](double valor) { return qRound64(valor * 100) == 0; };
    std::vector<LinhaTotal> linhas{
        {QStringLiteral("Valor bruto R$"), v.bruto, true},
        {QStringLiteral("Serviços R$"), v.servicos, !(ocultar_zerados && zero(v.servicos))},
        {QStringLiteral("Despesas R$"), v.despesas, !(ocultar_zerados && zero(v.despesas))},
        {QStringLiteral("Desconto R$"), v.desconto, !(ocultar_zerados && zero(v.desconto))},
        {QStringLiteral("Encargos R$"), v.encargos, !(ocultar_zerados && zero(v.encargos))},
    };
    // Freight appears only when it has a value, and then it shows even at zero.
    if (v.frete)
        linhas.push_back({QStringLiteral("Frete R$"), *v.frete, true});
    // Gross and total always show, whatever ocultar_zerados says.
    linhas.push_back({QStringLiteral("Total R$"), v.total, true});
    return linhas;
}

Banda resumo_pagamentos_totais(const std::vector<QStringList>& caixas, const std::vector<LinhaTotal>& totais,
                               const std::optional<QString>& codigo_barras)
{
    // Seven lines of the payment font; a box never grows.
    const double altura_caixa = 7 * altura_linha(kCourier7) + 1.0;
    // With two or more boxes each is 69 wide with 2 units between them; a single box is 100 wide.
    const double largura_caixa = caixas.size() > 1 ? 69 : 100;
    Banda b;
    for (std::size_t i = 0; i < caixas.size(); ++i)
        b.caixa_de_linhas(QRectF(i * (largura_caixa + 2), 1, largura_caixa, altura_caixa), caixas[i], kCourier7);
    double y = 1;
    const Fonte negrito = arial(9, true);
    for (const LinhaTotal& t : totais) {
        if (!t.mostrar)
            continue;
        // Totals sit at the right: legends end at x 172 and values fill the 18 units after it.
        b.texto(141, y, 31, t.legenda, negrito, Qt::AlignRight);
        b.texto(172, y, 18, dinheiro(t.valor), arial(9), Qt::AlignRight);
        y += altura_linha(negrito);
    }
    // The band is as tall as the taller of the totals column and the boxes, plus one unit.
    double altura = std::max(y, 1 + altura_caixa) + 1;
    if (codigo_barras) {
        // The bar code goes under both, 20 tall, with one unit above it and two below.
        b.barras.push_back({QRectF(0, altura + 1, 50, 20), *codigo_barras});
        altura += 23;
    }
    b.altura = altura;
    return b;
}

Banda canhoto(const LojaImpressa& loja, const CabecalhoVenda& v, bool com_documentos)
{
    const Fonte fonte = arial(9);
    Banda b;
    double y = 1;
    // A rule at the top separates the stub from what is printed above it.
    b.linha_horizontal(0, 0, kLarguraA4);
    y += b.campos(0, y, {campo("Número:", 16, QString::number(v.numero), 30), campo("Cliente", 15, v.nome_cliente, 129)},
                  fonte);
    y += b.campos(0, y, {campo("Endereço:", 18, v.endereco, 100), campo("Nro.:", 10, v.nro, 20),
                         campo("Compl.:", 14, v.complemento, 28)},
                  fonte);
    y += b.campos(0, y, {campo("Cidade:", 14, v.cidade, 70), campo("UF:", 7, v.uf, 10), campo("Bairro:", 14, v.bairro, 75)},
                  fonte);
    if (com_documentos)
        y += b.campos(0, y, {campo("CNPJ/CPF:", 18, v.cnpj, 42), campo("Insc.Estadual:", 24, v.ie, 40),
                             campo("Telefone:", 17, v.telefone, 49)},
                      fonte);
    // Three units of space are left before the signature line.
    y += 3;
    b.texto(0, y, 92, QStringLiteral("Ass.:___________________________________________________"), fonte);
    b.texto(93, y, 54, QStringLiteral("Telefone :___________________________"), fonte);
    b.texto(148, y, 42, QStringLiteral("Data:_____/_____/_______"), fonte);
    y += altura_linha(fonte) + 1;
    b.texto(0, y, kLarguraA4,
            QStringLiteral("Recebi(emos) de ") + loja.fantasia + QStringLiteral(" os produtos constantes no pedido."),
            arial(9, true));
    // The height covers the final bold line plus one unit.
    b.altura = y + altura_linha(fonte) + 1;
    return b;
}

} // namespace kv::documents
