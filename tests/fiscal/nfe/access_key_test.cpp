#include "fiscal/nfe/access_key.h"
#include "fiscal/nfe/nfe_error.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <set>

namespace kv::fiscal {
namespace {

TEST(AccessKey, CheckDigitOfThePublishedExample)
{
    // The example key of the NF-e manual.
    const QString published = QStringLiteral("52060433009911002506550120000007800267301615");
    EXPECT_EQ(access_key_check_digit(QStringView(published).first(43)), 5);
    EXPECT_TRUE(is_valid_access_key(published));
    for (const char* wrong : {"52060433009911002506550120000007800267301614",
                              "52060433009911002506550120000007800267301625", "5206043300991100250655012000000780026730161",
                              "5206043300991100250655012000000780026730161X"})
        EXPECT_FALSE(is_valid_access_key(QString::fromLatin1(wrong))) << wrong;
}

TEST(AccessKey, BuiltFromItsPartsIncludingAnAlphanumericCnpj)
{
    AccessKeyParts parts{52, QDate(2026, 4, 15), QStringLiteral("33009911002506"), 55, 12, 780,
                         TipoEmissao::Normal, QStringLiteral("02673016")};
    // cUF, AAMM, CNPJ, mod, serie, nNF, tpEmis, cNF, check digit.
    EXPECT_EQ(access_key(parts), QStringLiteral("52") + QStringLiteral("2604") + QStringLiteral("33009911002506") +
                                    QStringLiteral("55") + QStringLiteral("012") + QStringLiteral("000000780") +
                                    QStringLiteral("1") + QStringLiteral("02673016") + QStringLiteral("4"));

    parts.cnpj = QStringLiteral("12ABC34501DE35");
    parts.mod = 65;
    parts.tpEmis = TipoEmissao::ContingenciaOffline;
    const QString key = access_key(parts);
    EXPECT_EQ(key.mid(6, 14), parts.cnpj);
    EXPECT_EQ(key.mid(34, 1), QStringLiteral("9"));
    EXPECT_TRUE(is_valid_access_key(key));
    // Letters count in the check digit: another letter in the CNPJ breaks it.
    QString other = key;
    other[8] = u'C';
    EXPECT_FALSE(is_valid_access_key(other));

    const std::optional<AccessKeyParts> back = parse_access_key(key);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cUF, 52);
    EXPECT_EQ(back->emissao, QDate(2026, 4, 1));
    EXPECT_EQ(back->cnpj, parts.cnpj);
    EXPECT_EQ(back->mod, 65);
    EXPECT_EQ(back->serie, 12);
    EXPECT_EQ(back->nNF, 780);
    EXPECT_EQ(back->tpEmis, TipoEmissao::ContingenciaOffline);
    EXPECT_EQ(back->cNF, parts.cNF);
    EXPECT_FALSE(parse_access_key(other));

    parts.cnpj = QStringLiteral("12.345.678/0001");
    EXPECT_THROW(access_key(parts), NfeError);
}

TEST(AccessKey, RandomCodeIsNeverTheNumberNorATrivialSequence)
{
    std::set<QString> seen;
    for (int i = 0; i < 300; ++i) {
        const QString cNF = random_cnf(12345678);
        ASSERT_EQ(cNF.size(), 8);
        EXPECT_NE(cNF, QStringLiteral("12345678"));
        EXPECT_NE(cNF.count(cNF.front()), 8) << cNF.toStdString();
        seen.insert(cNF);
    }
    EXPECT_GT(seen.size(), 290u);
}

TEST(AccessKey, EventAndVoidingIds)
{
    const QString key = QStringLiteral("52060433009911002506550120000007800267301615");
    EXPECT_EQ(event_id(110111, key, 1), QStringLiteral("ID110111") + key + QStringLiteral("01"));
    EXPECT_EQ(inutilizacao_id(35, 2026, QStringLiteral("11222333000181"), 65, 1, 10, 12),
              QStringLiteral("ID") + QStringLiteral("35") + QStringLiteral("26") + QStringLiteral("11222333000181") +
                  QStringLiteral("65") + QStringLiteral("001") + QStringLiteral("000000010") +
                  QStringLiteral("000000012"));
}

}  // namespace
}  // namespace kv::fiscal
