/*
 * Tests the Pix BR Code helpers: the CRC16 over the payload up to and including the "6304" tag,
 * the check of the four hex digits at the end, and building a dynamic code whose receiver fields
 * are reduced to plain upper-case text of bounded length.
 */
#include "payments/pix/br_code.h"

#include <gtest/gtest.h>

namespace kv::payments {
namespace {

// The static example of the Central Bank's BR Code manual, with its CRC.
const QString kExemploDoManual = QStringLiteral(
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
    "5913Fulano de Tal6008BRASILIA62070503***63041D3D");

TEST(BrCode, CrcOfTheManualsExample)
{
    // The CRC is computed over everything but the last four characters, which hold the expected
    // value. Changing any character of the payload makes the check fail.
    EXPECT_EQ(crc16_br_code(kExemploDoManual.left(kExemploDoManual.size() - 4).toUtf8()), 0x1D3D);
    EXPECT_TRUE(crc_br_code_confere(kExemploDoManual));
    QString alterado = kExemploDoManual;
    alterado.replace(QStringLiteral("Fulano"), QStringLiteral("Fulana"));
    EXPECT_FALSE(crc_br_code_confere(alterado));
}

TEST(BrCode, DynamicChargeCarriesTheLocationAndPlainReceiverData)
{
    const QString texto = br_code_dinamico({QStringLiteral("https://pix.psp.example/qr/v2/cob1abc"),
                                            QStringLiteral("Padaria São João da Esquina Ltda ME"),
                                            QStringLiteral("São José dos Campos"), QStringLiteral("12.245-000")});
    // The code starts with the format indicator and initiation method 12, which marks a dynamic
    // code.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("000201010212")));
    EXPECT_TRUE(texto.contains(QStringLiteral("26510014br.gov.bcb.pix2529pix.psp.example/qr/v2/cob1abc")));
    EXPECT_TRUE(texto.contains(QStringLiteral("5204000053039865802BR")));
    // The name and city are upper-cased and stripped of accents, then cut to 25 and 15 characters.
    // Only the postal code's digits are kept, 8 of them.
    EXPECT_TRUE(texto.contains(QStringLiteral("5925PADARIA SAO JOAO DA ESQUI")));
    EXPECT_TRUE(texto.contains(QStringLiteral("6015SAO JOSE DOS CA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("610812245000")));
    EXPECT_TRUE(texto.contains(QStringLiteral("62070503***6304")));
    EXPECT_TRUE(crc_br_code_confere(texto)) << texto.toStdString();
}

} // namespace
} // namespace kv::payments
