#include "closing/marca_fechamento.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kv::closing {
namespace {

// The mark names the sale whose closing may have committed before a crash:
// as a link to its journal, or, written by an earlier version, as the number.
TEST(MarcaFechamento, NamesThePendingSaleInEitherForm)
{
    QTemporaryDir temp;
    MarcaFechamento marca(temp.path());
    EXPECT_EQ(marca.pendente(), std::nullopt);

    marca.aponta(QDir(temp.path()).filePath(QStringLiteral("cupom_000000123.txt")));
    EXPECT_EQ(marca.pendente(), std::optional<qint64>(123));
    marca.remove();
    EXPECT_EQ(marca.pendente(), std::nullopt);

    QFile anterior(QDir(temp.path()).filePath(QStringLiteral("fechamento_pendente.txt")));
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("456");
    anterior.close();
    EXPECT_EQ(marca.pendente(), std::optional<qint64>(456));
}

} // namespace
} // namespace kv::closing
