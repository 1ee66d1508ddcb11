/*
 * Derives a demo product purely from its index. The kind, which fixes line, NCM, unit and base
 * price, cycles with the index, while quality, size, maker, price factor and stock come from
 * different bit slices of one scrambled value, so neighbouring indexes get unrelated words.
 */
#include "tools/kv-admin/admin/product_generator.h"

#include "core/check_digits.h"
#include "core/zero_fill.h"

#include <array>

namespace kv::admin {

namespace {

struct Kind {
    const char* noun;
    const char* linha;
    const char* ncm;
    const char* un;
    double basePrice;
};

constexpr std::array kinds = {
    Kind{"PARAFUSO", "FERRAGEM", "73181500", "UN", 0.45},     Kind{"PORCA", "FERRAGEM", "73181600", "UN", 0.25},
    Kind{"ARRUELA", "FERRAGEM", "73182200", "UN", 0.15},      Kind{"BROCA", "FERRAGEM", "82075011", "UN", 12.90},
    Kind{"DISCO DE CORTE", "FERRAGEM", "68042211", "UN", 6.90}, Kind{"ABRACADEIRA", "FERRAGEM", "73269090", "UN", 2.40},
    Kind{"CONEXAO", "HIDRAULICA", "39174090", "UN", 3.20},    Kind{"TORNEIRA", "HIDRAULICA", "84818019", "UN", 29.90},
    Kind{"MANGUEIRA", "HIDRAULICA", "39173900", "MT", 3.90},  Kind{"FIO", "ELETRICA", "85444900", "MT", 2.10},
    Kind{"INTERRUPTOR", "ELETRICA", "85365090", "UN", 9.90},  Kind{"LAMPADA", "ELETRICA", "85395000", "UN", 12.90},
    Kind{"BISCOITO", "MERCEARIA", "19053100", "PC", 4.50},    Kind{"TEMPERO", "MERCEARIA", "09109900", "UN", 3.80},
    Kind{"SUCO", "BEBIDAS", "20098990", "UN", 7.90},          Kind{"CHA", "MERCEARIA", "09024000", "CX", 5.60},
    Kind{"SABONETE", "HIGIENE", "34011190", "UN", 2.90},      Kind{"DETERGENTE", "LIMPEZA", "34022000", "UN", 3.10},
    Kind{"ESCOVA", "LIMPEZA", "96039000", "UN", 8.50},        Kind{"VASSOURA", "LIMPEZA", "96031000", "UN", 19.90},
};

constexpr std::array qualities = {
    "ZINCADO", "INOX", "GALVANIZADO", "REFORCADO", "INTEGRAL", "TRADICIONAL", "LIGHT", "PREMIUM",
    "ECONOMICO", "FLEXIVEL", "COLONIAL", "AROMATIZADO", "NATURAL", "PROFISSIONAL", "DOMESTICO", "INDUSTRIAL",
};

constexpr std::array sizes = {
    "PEQUENO", "MEDIO", "GRANDE", "1/4", "3/8", "1/2", "3/4", "10MM", "20MM", "100G", "200G", "500G", "1KG", "1L", "2L", "5M",
};

constexpr std::array makers = {
    "CASA DO SUL", "NORTE FORTE", "LITORAL", "SERRANA", "CAPITAL", "FRONTEIRA", "MISSOES", "CAMPANHA",
};

} // namespace

DemoProduct generated_product(int index)
{
    // Spread consecutive indexes over unrelated words.
    const unsigned mix = unsigned(index) * 2654435761u;
    // Plain modulo, so indexes 20 apart share a kind: 0, 20 and 40 are all PARAFUSO.
    const Kind& kind = kinds[std::size_t(index) % kinds.size()];
    const char* quality = qualities[(mix >> 8) % qualities.size()];
    const char* size = sizes[(mix >> 16) % sizes.size()];
    const char* maker = makers[(mix >> 24) % makers.size()];

    DemoProduct p;
    // Reference and barcode use index + 1; index 0 has a scrambled value of 0 and gives G1,
    // "PARAFUSO ZINCADO PEQUENO M0", maker CASA DO SUL.
    p.ref = QStringLiteral("G") + QString::number(index + 1);
    p.descricao = QStringLiteral("%1 %2 %3 M%4").arg(QLatin1String(kind.noun), QLatin1String(quality),
                                                    QLatin1String(size), QString::number(index % 997));
    p.marca = QLatin1String(maker);
    p.un = QLatin1String(kind.un);
    p.ncm = QLatin1String(kind.ncm);
    p.linha = QLatin1String(kind.linha);
    p.barra = core::with_check_digit(QStringLiteral("7890") + core::zero_fill(index + 1, 8));
    // Base price times a factor of 1.00 to 3.99, cut (not rounded) to cents: 0.45 with factor 1.50
    // gives 67.5 cents, stored as 0.67.
    p.venda = double(qint64(kind.basePrice * 100.0 * (1.0 + double((mix >> 4) % 300) / 100.0))) / 100.0;
    // Cost is 68% of the sale price, again cut to cents: 0.67 gives 45.56 cents, stored as 0.45.
    p.custo = double(qint64(p.venda * 68.0)) / 100.0;
    // Stock of 0 to 499 whole units.
    p.qtde = double((mix >> 12) % 500);
    return p;
}

} // namespace kv::admin
