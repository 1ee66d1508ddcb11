#include "core/windows_1252.h"

#include <gtest/gtest.h>

namespace kv::core {
namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

TEST(Windows1252, TextTakesItsCodePageBytes)
{
    EXPECT_EQ(to_windows_1252(QStringLiteral("Ação R$ 5,00")),
              bytes({'A', 0xE7, 0xE3, 'o', ' ', 'R', '$', ' ', '5', ',', '0', '0'}));
    EXPECT_EQ(to_windows_1252(QStringLiteral("€ “x” – Š")), bytes({0x80, ' ', 0x93, 'x', 0x94, ' ', 0x96, ' ', 0x8A}));
}

TEST(Windows1252, CommandBytesAbove127Survive)
{
    // The drawer kick of a printer with pulse times 25 and 250, the QR store
    // length 0x81 and a C1 byte 1252 leaves undefined (0x8D).
    const QString comando = QString(QChar(27)) + QChar('p') + QChar(0) + QChar(25) + QChar(250) + QChar(0x81) +
                            QChar(0x8D) + QChar(0x9F);
    EXPECT_EQ(to_windows_1252(comando), bytes({27, 'p', 0, 25, 250, 0x81, 0x8D, 0x9F}));
}

TEST(Windows1252, CharactersWithoutAFormBecomeQuestionMarks)
{
    EXPECT_EQ(to_windows_1252(QStringLiteral("a✓b")), QByteArray("a?b"));
    EXPECT_EQ(to_windows_1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
}

} // namespace
} // namespace kv::core
