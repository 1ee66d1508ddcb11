#include "platform/launcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

namespace kv::platform {
namespace {

TEST(ExecutableName, LastPartOfEitherKindOfPath)
{
    const struct {
        const char* argv0;
        const char* expected;
    } cases[] = {
        {"/usr/bin/kv-cliente", "kv-cliente"},
        {"C:\\Program Files\\Payer\\Payer Checkout.exe", "Payer Checkout.exe"},
        {"Voridu", "Voridu"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(executable_name_from_argv0(QString::fromUtf8(c.argv0)), QString::fromUtf8(c.expected)) << c.argv0;
}

TEST(ProcessLauncher, FindsRunningProgramsWithoutRegardToCase)
{
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const QString ownName = QFileInfo(QString::fromLocal8Bit(self)).fileName();

    ProcessLauncher launcher;
    EXPECT_TRUE(launcher.isRunning(ownName.toUpper()));
    EXPECT_FALSE(launcher.isRunning(QStringLiteral("nenhum-programa-com-este-nome.exe")));
}

bool wait_for_file(const QString& path)
{
    QDeadlineTimer deadline(5000);
    while (!QFileInfo::exists(path) && !deadline.hasExpired())
        QThread::msleep(10);
    return QFileInfo::exists(path);
}

TEST(ProcessLauncher, ArgumentsReachTheProgramAsTheyAreNeverThroughAShell)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString oddName = QStringLiteral("nota; touch invadido");

    ProcessLauncher launcher;
    ASSERT_TRUE(launcher.open({QStringLiteral("touch"), {oddName}, folder.path()}));

    EXPECT_TRUE(wait_for_file(folder.filePath(oddName)));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("invadido"))));
}

TEST(ProcessLauncher, CommandThatCannotStartIsReported)
{
    ProcessLauncher launcher;
    EXPECT_FALSE(launcher.open({}));
    EXPECT_FALSE(launcher.open({QStringLiteral("/nao/existe/programa"), {}, {}}));
}

} // namespace
} // namespace kv::platform
