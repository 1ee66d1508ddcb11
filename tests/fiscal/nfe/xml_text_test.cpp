#include "fiscal/nfe/gtin.h"
#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/xml_text.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace kv::fiscal {
namespace {

TEST(XmlText, CleansWhatTheSchemaStringTypeForbids)
{
    struct Case {
        QString in;
        int max;
        QString out;
    };
    const Case cases[] = {
        {QStringLiteral("  Café\t com  leite\r\n"), 60, QStringLiteral("Café com leite")},
        {QStringLiteral("Biscoito “Maria” – 200g…"), 60, QStringLiteral("Biscoito \"Maria\" - 200g...")},
        {QStringLiteral("Chá 🍵 verde"), 60, QStringLiteral("Chá verde")},
        {QStringLiteral("Łódź ő"), 60, QStringLiteral("ódz o")},
        {QStringLiteral("ABCDEF GHIJ"), 7, QStringLiteral("ABCDEF")},
        {QStringLiteral(" \n "), 60, QString()},
        {QStringLiteral("A&B <C>"), 60, QStringLiteral("A&B <C>")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clean_xml_text(c.in, c.max), c.out) << c.in.toStdString();
}

TEST(XmlText, DecimalsRoundByNbr5891AndRefuseNegatives)
{
    EXPECT_EQ(xml_decimal(2.675, 2, "v"), QStringLiteral("2.68"));
    EXPECT_EQ(xml_decimal(2.665, 2, "v"), QStringLiteral("2.66"));
    EXPECT_EQ(xml_decimal(0, 2, "v"), QStringLiteral("0.00"));
    EXPECT_EQ(xml_decimal(1234567.5, 4, "v"), QStringLiteral("1234567.5000"));
    EXPECT_EQ(xml_decimal(3.99, 10, "v"), QStringLiteral("3.9900000000"));
    EXPECT_EQ(xml_decimal(-0.001, 2, "v"), QStringLiteral("0.00"));
    try {
        xml_decimal(-1.5, 2, "vProd");
        FAIL();
    } catch (const NfeError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("vProd")));
    }
}

TEST(XmlText, DateTimeCarriesItsOffsetNeverZ)
{
    const QDateTime local(QDate(2026, 1, 5), QTime(8, 3, 9), Qt::OffsetFromUTC, -4 * 3600);
    EXPECT_EQ(xml_date_time(local), QStringLiteral("2026-01-05T08:03:09-04:00"));
    const QDateTime utc(QDate(2026, 1, 5), QTime(8, 3, 9), Qt::UTC);
    EXPECT_EQ(xml_date_time(utc), QStringLiteral("2026-01-05T08:03:09+00:00"));
}

TEST(Gtin, OnlyValidOpenBarcodesReachTheDocument)
{
    const std::pair<const char*, const char*> cases[] = {
        {"7891000315507", "7891000315507"},   // EAN-13
        {"7891000315508", "SEM GTIN"},        // wrong check digit
        {"96385074", "96385074"},             // EAN-8
        {"1234567", "SEM GTIN"},              // no GTIN length
        {" 7891000315507 ", "7891000315507"},
        {"", "SEM GTIN"},
        {"ABC1234567890", "SEM GTIN"},
        {"036000291452", "036000291452"},     // UPC-A
        // Restricted circulation: identify nothing outside the shop.
        {"2123450012343", "SEM GTIN"},        // scale label, EAN-13 prefix 2
        {"0200012345674", "SEM GTIN"},        // in-store UPC in its 13-digit form
        {"0400012345678", "SEM GTIN"},
        {"212345678909", "SEM GTIN"},         // UPC-A number systems 2 and 4
        {"412345678903", "SEM GTIN"},
        {"02345673", "SEM GTIN"},             // GTIN-8 prefixes 0 and 2
        {"22345677", "SEM GTIN"},
    };
    for (const auto& [barcode, expected] : cases)
        EXPECT_EQ(c_ean_from_barcode(QString::fromLatin1(barcode)), QString::fromLatin1(expected)) << barcode;
}

}  // namespace
}  // namespace kv::fiscal
