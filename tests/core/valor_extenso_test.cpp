/*
 * Checks valor_por_extenso, which writes an amount in Portuguese words with Real or Reais and
 * Centavo or Centavos. It covers the singular forms, zero, "cem" against "cento", and "de Reais"
 * after round millions and billions. It also covers the leading "menos" for negatives and cents
 * rounded to even before they are written.
 */
#include "core/valor_extenso.h"

#include <gtest/gtest.h>

namespace kv::core {
namespace {

// Groups are joined in different ways: 1100 is "mil e cem", 1234.56 has no "e" after "mil", and
// after "milhões" 2500000 takes "e" while 2345678 takes a comma.
TEST(ValorPorExtenso, WritesReaisAndCentavosInPortuguese)
{
    const struct {
        double valor;
        const char* esperado;
    } casos[] = {
        {0, "zero Reais"},
        {1, "um Real"},
        {2, "dois Reais"},
        {0.01, "um Centavo"},
        {0.5, "cinquenta Centavos"},
        {1.01, "um Real e um Centavo"},
        {15, "quinze Reais"},
        {21, "vinte e um Reais"},
        {100, "cem Reais"},
        {101, "cento e um Reais"},
        {110.25, "cento e dez Reais e vinte e cinco Centavos"},
        {999, "novecentos e noventa e nove Reais"},
        {1000, "mil Reais"},
        {1001, "mil e um Reais"},
        {1100, "mil e cem Reais"},
        {1234.56, "mil duzentos e trinta e quatro Reais e cinquenta e seis Centavos"},
        {2000, "dois mil Reais"},
        {350000, "trezentos e cinquenta mil Reais"},
        {1000000, "um milhão de Reais"},
        {2500000, "dois milhões e quinhentos mil Reais"},
        {2345678, "dois milhões, trezentos e quarenta e cinco mil seiscentos e setenta e oito Reais"},
        {1000001, "um milhão e um Reais"},
        {3000000000.0, "três bilhões de Reais"},
        {12.345, "doze Reais e trinta e quatro Centavos"}, // NBR 5891: the tie goes to the even cent
        {-5, "menos cinco Reais"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(valor_por_extenso(caso.valor), QString::fromUtf8(caso.esperado)) << caso.valor;
}

} // namespace
} // namespace kv::core
