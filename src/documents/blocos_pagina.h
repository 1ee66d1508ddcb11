#pragma once
// The blocks most page layouts share: the shop (S), the sale (H), the item
// columns (I), the totals (T), the payment boxes (P) and the counterfoil (C).
// Widths are those of an A4 page inside 10-mm margins.

#include "documents/listas_venda.h"
#include "documents/loja_impressa.h"
#include "documents/pagina.h"
#include "documents/venda_impressa.h"

#include <QString>

#include <optional>
#include <vector>

namespace kv::documents {

inline constexpr double kLarguraA4 = 190.0;

struct VarianteLoja {
    QString legenda_fone = QStringLiteral("Telefone(s)");
    bool email = true;
    bool numero_pagina = true;
    bool pagina_web = false; // "Página" and the shop's site
};
VarianteLoja loja_com_fones(); // "Fone(s)", no e-mail, no page number

Banda bloco_loja(const LojaImpressa& loja, const VarianteLoja& variante = {}, double largura = kLarguraA4);

struct OpcoesVenda {
    QString legenda_numero = QStringLiteral("Número:");
    QString sufixo_numero; // printed after the number (a pre-sale's id)
    bool documentos_cliente = false; // row 3: "CNPJ/CPF:" and "Insc.Estadual:"
    bool entrega = true;             // the delivery rows
    bool ocultar_identificadores = true;
    bool letra_maior = false;        // customer and address rows in Arial 12
};
Banda bloco_venda(const CabecalhoVenda& venda, const OpcoesVenda& opcoes);

// The item columns: the full set, or the larger print's five.
Banda titulos_itens(bool letra_maior = false);
Banda linha_item(const LinhaItem& item, bool letra_maior = false);

// One line of the totals; `mostrar` false hides it.
struct LinhaTotal {
    QString legenda;
    double valor = 0;
    bool mostrar = true;
};
// The totals of the sale receipts and pre-sales: the discount, services,
// expenses and charges lines are hidden when zero; freight (when the layout
// has it) and the total always print.
struct ValoresTotais {
    double bruto = 0, servicos = 0, despesas = 0, desconto = 0, encargos = 0, total = 0;
    std::optional<double> frete;
};
std::vector<LinhaTotal> linhas_totais(const ValoresTotais& valores, bool ocultar_zerados = true);

// The summary of the sale receipts and pre-sales: the payment boxes (one or
// two), which never grow, the totals to their right, and the bar code of
// `codigo_barras` under the boxes when given.
Banda resumo_pagamentos_totais(const std::vector<QStringList>& caixas, const std::vector<LinhaTotal>& totais,
                               const std::optional<QString>& codigo_barras = std::nullopt);

// The counterfoil the customer signs, at the foot of every page.
Banda canhoto(const LojaImpressa& loja, const CabecalhoVenda& venda, bool com_documentos = true);

// A column of a list: its title, width (mm) and alignment.
struct Coluna {
    QString titulo;
    double largura = 0;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};
// The column titles over a rule.
Banda titulos_colunas(const std::vector<Coluna>& colunas, const Fonte& fonte = arial(7, true));
// One row of values under the columns.
Banda linha_colunas(const std::vector<Coluna>& colunas, const std::vector<QString>& valores, const Fonte& fonte);

// One detail band per line, in one font across the page.
void detalhe_de_linhas(DocumentoPagina& documento, const QStringList& linhas, const Fonte& fonte);

// Lines of text one under the other in one font, from y.
double linhas_de_texto(Banda& banda, double x, double y, double largura, const QStringList& linhas,
                       const Fonte& fonte);

} // namespace kv::documents
