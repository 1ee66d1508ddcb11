#include "remote/documentos_consulta.h"

#include <gtest/gtest.h>

namespace kv::remote {
namespace {

TEST(DocumentosConsultaTest, OnlyACpfOrACnpjIsADocument)
{
    EXPECT_TRUE(documento_valido(QStringLiteral("529.982.247-25")));
    EXPECT_TRUE(documento_valido(QStringLiteral("11.222.333/0001-81")));
    EXPECT_TRUE(documento_valido(QStringLiteral("12.ABC.345/01DE-35")));  // alphanumeric CNPJ
    EXPECT_FALSE(documento_valido(QString()));                           // nothing typed is no document
    EXPECT_FALSE(documento_valido(QStringLiteral("529.982.247-26")));
    EXPECT_FALSE(documento_valido(QStringLiteral("112223330001")));      // 12 digits
    EXPECT_FALSE(documento_valido(QStringLiteral("11111111111")));
}

TEST(DocumentosConsultaTest, DigitsAndPunctuatedForms)
{
    EXPECT_EQ(somente_digitos(QStringLiteral("CEP 90.020-008 ٣")), QStringLiteral("90020008"));
    EXPECT_EQ(formatar_cnpj(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(formatar_cpf(QStringLiteral("52998224725")), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(formatar_ie(QStringLiteral("0961234563"), QStringLiteral("RS")), QStringLiteral("096/1234563"));
    EXPECT_EQ(formatar_ie(QStringLiteral("ISENTO"), QStringLiteral("RS")), QStringLiteral("ISENTO"));
}

} // namespace
} // namespace kv::remote
