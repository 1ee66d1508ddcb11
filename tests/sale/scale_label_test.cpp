/*
 * Table-driven checks of two decoders. le_etiqueta_balanca reads a scale code and a total out of a
 * label using the shop's mask, and gives an empty optional when it can't. oferta_vigente says
 * whether a promotion covers a given moment. SCOPED_TRACE names the case behind each failure.
 */
#include "sale/oferta.h"
#include "sale/etiqueta_balanca.h"

#include <gtest/gtest.h>

namespace {

using kv::sale::le_etiqueta_balanca;

TEST(ScaleLabel, DecodedByTheShopsLayout)
{
    // Mask letters place the fields. For 2001230007501 with 2CCCCCTTTTTTD, the C digits 00123 give
    // code 123 and the T digits 000750 give 7.50, with two decimals implied. In the X case the X
    // digit 0 is skipped, leaving 1234 and 012345, which reads as 123.45.
    const struct {
        const char* codigo;
        const char* mascara;
        bool lido;
        int codigoBalanca;
        double total;
    } casos[] = {
        {"2001230007501", "2CCCCCTTTTTTD", true, 123, 7.5},
        {"2001230007501", "", true, 123, 7.5},                 // no layout: the usual one
        {"2000123X00750", "2CCCCCXTTTTTD", false, 0, 0},       // not digits
        {"2123400123458", "2CCCCXTTTTTTD", true, 1234, 123.45}, // a digit left out
        {"2001230007501", "20CCCCTTTTTTD", true, 123, 7.5},
        {"2101230007501", "20CCCCTTTTTTD", false, 0, 0},       // fixed digit differs
        {"200123000750", "2CCCCCTTTTTTD", false, 0, 0},        // too short
        {"2001230007501", "2XXXXXTTTTTTD", false, 0, 0},       // no code in the layout
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo + std::string(" ") + c.mascara);
        const auto e = le_etiqueta_balanca(c.codigo, c.mascara);
        ASSERT_EQ(e.has_value(), c.lido);
        if (e) {
            EXPECT_EQ(e->codigoBalanca, c.codigoBalanca);
            EXPECT_DOUBLE_EQ(e->total, c.total);
        }
    }
}

TEST(Promotion, RunsFromItsFirstMomentToItsLast)
{
    const QDate d(2026, 3, 10);
    const kv::sale::Oferta oferta{d, QTime(8, 0), d.addDays(2), QTime(18, 0)};
    const kv::sale::Oferta umDia{d, QTime(8, 0), d, QTime(18, 0)};
    // Bounds are inclusive to the second. A multi-day offer covers every hour in between, not only
    // 8:00 to 18:00 on each day. With null times, a one-day offer still holds at 23:59:59.
    const struct {
        const kv::sale::Oferta& oferta;
        QDateTime agora;
        bool vigente;
    } casos[] = {
        {oferta, {d, QTime(7, 59, 59)}, false},
        {oferta, {d, QTime(8, 0)}, true},
        {oferta, {d.addDays(1), QTime(2, 0)}, true},
        {oferta, {d.addDays(2), QTime(18, 0)}, true},
        {oferta, {d.addDays(2), QTime(18, 0, 1)}, false},
        {oferta, {d.addDays(-1), QTime(12, 0)}, false},
        {umDia, {d, QTime(12, 0)}, true},
        {umDia, {d, QTime(7, 0)}, false},
        {umDia, {d, QTime(19, 0)}, false},
        {kv::sale::Oferta{d, QTime(), d, QTime()}, {d, QTime(23, 59, 59)}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.agora.toString().toStdString());
        EXPECT_EQ(kv::sale::oferta_vigente(c.oferta, c.agora), c.vigente);
    }
}

} // namespace
