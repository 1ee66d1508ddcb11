/*
 * Tests KvLog, which appends to a daily text file under dez_log in a temporary folder. A fake
 * clock and a fixed host identity make each line's timestamp and host known in advance. Each test
 * calls gravar_log, then reads the file back through contents() and compares it byte for byte. The
 * fixture's members are built in declaration order, so the folder, clock and host already exist
 * when log's constructor receives their path and references.
 */
#include "log/kv_log.h"

#include "platform/fake_clock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace kv::app {
namespace {

class KvLogTest : public ::testing::Test {
protected:
    QByteArray contents(const QString& relativePath) const
    {
        QFile file(folder.filePath(relativePath));
        // A file that cannot be opened yields "<missing>", so a wrong or absent file fails the
        // comparison with a readable value instead of an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir folder;
    // The clock's day gives the file name as yyyyMMdd and each line's date as dd-MM-yyyy.
    platform::FakeClock clock{QDateTime(QDate(2025, 3, 14), QTime(9, 5, 7))};
    platform::FixedHostIdentity host{QStringLiteral("CAIXA01")};
    KvLog log{folder.path(), clock, host};
};

TEST_F(KvLogTest, AppendsOneLinePerEventToTheDailyFile)
{
    // The operator callback's number and name end each line, written as "number name" after the
    // last colon.
    log.set_operador([] { return QuemFez{1, QStringLiteral("AUTOMATICO")}; });
    ASSERT_TRUE(log.gravar_log(QStringLiteral("ENTRADA NO KV.")));
    // One hour later is still the same day, so the second line lands in the same file, stamped
    // 10:05:07.
    clock.advance_seconds(3600);
    ASSERT_TRUE(log.gravar_log(QStringLiteral("ENCERRADA A EXECUÇÃO DO MÓDULO")));

    EXPECT_EQ(log.arquivo_do_dia(), folder.filePath(QStringLiteral("dez_log/KV_log_20250314.txt")));
    EXPECT_EQ(contents(QStringLiteral("dez_log/KV_log_20250314.txt")),
              QByteArray("K.V. 14-03-2025 09:05:07:CAIXA01:ENTRADA NO KV.:1 AUTOMATICO\n"
                         "K.V. 14-03-2025 10:05:07:CAIXA01:ENCERRADA A EXECU\xC3\x87\xC3\x83O DO M\xC3\x93"
                         "DULO:1 AUTOMATICO\n"));
}

TEST_F(KvLogTest, NewDayStartsANewFileAndAnUnknownOperatorIsZero)
{
    // Moving to the next day's first second switches to a file named for that day. No operator
    // callback is set here, so the operator field is written as "0 " with an empty name and its
    // space kept.
    clock.set(QDateTime(QDate(2025, 3, 15), QTime(0, 0, 1)));
    ASSERT_TRUE(log.gravar_log(QStringLiteral("X")));
    EXPECT_EQ(contents(QStringLiteral("dez_log/KV_log_20250315.txt")), QByteArray("K.V. 15-03-2025 00:00:01:CAIXA01:X:0 \n"));
}

TEST_F(KvLogTest, TextSpanningLinesStaysOnOneLine)
{
    log.set_operador([] { return QuemFez{7, QStringLiteral("ANA\nK.V. 01-01-2000 00:00:00:FORJADO")}; });
    // Every line-break character becomes a space, so "ERRO:\r\nlinha 2" becomes "ERRO:  linha 2"
    // with two spaces. The forged line inside the operator name then stays inside the one real
    // line.
    ASSERT_TRUE(log.gravar_log(QStringLiteral("ERRO:\r\nlinha 2")));
    EXPECT_EQ(contents(QStringLiteral("dez_log/KV_log_20250314.txt")),
              QByteArray("K.V. 14-03-2025 09:05:07:CAIXA01:ERRO:  linha 2:7 ANA K.V. 01-01-2000 00:00:00:FORJADO\n"));
}

TEST_F(KvLogTest, UnwritableFolderIsReportedNotThrown)
{
    // A plain file named dez_log takes the folder's place, so the log cannot write there, and
    // gravar_log must return false rather than throw.
    QFile blocker(folder.filePath(QStringLiteral("dez_log")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(log.gravar_log(QStringLiteral("ENTRADA NO KV.")));
}

} // namespace
} // namespace kv::app
