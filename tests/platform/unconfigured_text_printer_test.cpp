#include "platform/unconfigured_text_printer.h"

#include <gtest/gtest.h>

namespace kv::platform {
namespace {

TEST(UnconfiguredTextPrinter, RefusesEveryJobSayingWhy)
{
    UnconfiguredTextPrinter printer;
    for (const QString& nome : {QString(), QStringLiteral("RECIBOS")}) {
        try {
            printer.imprimir_linhas(nome, {QStringLiteral("linha")});
            ADD_FAILURE() << "a job was taken as printed";
        } catch (const PrintError& e) {
            EXPECT_FALSE(e.message().isEmpty());
            EXPECT_EQ(e.message().contains(QStringLiteral("RECIBOS")), !nome.isEmpty());
        }
    }
}

} // namespace
} // namespace kv::platform
