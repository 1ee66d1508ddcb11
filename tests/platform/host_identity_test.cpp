#include "platform/host_identity.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSysInfo>

namespace kv::platform {
namespace {

TEST(ComputerName, ShapedLikeTheNameTheShopRegistered)
{
    const struct {
        const char* host;
        const char* expected;
    } cases[] = {
        {"caixa01", "CAIXA01"},
        {"caixa-da-frente-loja2", "CAIXA-DA-FRENTE"}, // 21 characters cut to 15
        {"exatamente15car", "EXATAMENTE15CAR"},
        {"caixa01.loja.local", "CAIXA01"},
        {"  pdv2 ", "PDV2"},
        {"balcão", "BALCÃO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(computer_name_from_host(QString::fromUtf8(c.host)), QString::fromUtf8(c.expected)) << c.host;
}

class SystemHostIdentityTest : public ::testing::Test {
protected:
    void TearDown() override { qunsetenv("KV_COMPUTER_NAME"); }
    SystemHostIdentity identity;
};

TEST_F(SystemHostIdentityTest, SettingTakesThePlaceOfTheHostNameUnderTheSameRule)
{
    qputenv("KV_COMPUTER_NAME", "caixa-numero-dezesseis");
    EXPECT_EQ(identity.computer_name(), QStringLiteral("CAIXA-NUMERO-DE"));

    qputenv("KV_COMPUTER_NAME", "   ");
    EXPECT_EQ(identity.computer_name(), computer_name_from_host(QSysInfo::machineHostName()));
}

TEST_F(SystemHostIdentityTest, AddressIsFourDecimalOctets)
{
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = dotted.match(identity.ipv4_address());
    ASSERT_TRUE(match.hasMatch()) << qPrintable(identity.ipv4_address());
    for (int octet = 1; octet <= 4; ++octet)
        EXPECT_LE(match.captured(octet).toInt(), 255);
}

} // namespace
} // namespace kv::platform
