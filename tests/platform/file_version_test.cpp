#include "platform/file_version.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace kv::platform {
namespace {

TEST(FileVersion, FourNumbersAsTheCaptionShowsThem)
{
    static const QRegularExpression fourNumbers(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"));
    EXPECT_TRUE(fourNumbers.match(file_version()).hasMatch()) << qPrintable(file_version());
}

} // namespace
} // namespace kv::platform
