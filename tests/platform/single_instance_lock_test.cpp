#include "platform/single_instance_lock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace kv::platform {
namespace {

class SingleInstanceLockTest : public ::testing::Test {
protected:
    // Whether a separate process could take the lock now.
    bool other_process_acquires(const QString& computer_name)
    {
        const pid_t child = fork();
        if (child == 0) {
            SingleInstanceLock lock(computer_name, folder.path());
            _exit(lock.acquire() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    QTemporaryDir folder;
};

TEST_F(SingleInstanceLockTest, SecondInstanceOfTheSameComputerIsRefusedUntilTheFirstEnds)
{
    {
        SingleInstanceLock first(QStringLiteral("CAIXA01"), folder.path());
        ASSERT_TRUE(first.acquire()) << qPrintable(first.error());
        EXPECT_EQ(first.path(), folder.filePath(QStringLiteral("voridu-CAIXA01.lock")));

        const QFileInfo before(first.path());
        EXPECT_FALSE(other_process_acquires(QStringLiteral("CAIXA01")));
        SingleInstanceLock secondHere(QStringLiteral("CAIXA01"), folder.path());
        EXPECT_FALSE(secondHere.acquire());
        EXPECT_TRUE(secondHere.error().isEmpty());

        const QFileInfo after(first.path());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified());

        EXPECT_TRUE(other_process_acquires(QStringLiteral("CAIXA02")));
    }
    EXPECT_TRUE(other_process_acquires(QStringLiteral("CAIXA01")));
}

TEST_F(SingleInstanceLockTest, ComputerNameCannotLeadOutOfTheFolder)
{
    SingleInstanceLock lock(QStringLiteral("../../etc/CAIXA"), folder.path());
    ASSERT_TRUE(lock.acquire()) << qPrintable(lock.error());
    EXPECT_EQ(QFileInfo(lock.path()).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
}

TEST_F(SingleInstanceLockTest, LinkPlantedInPlaceOfTheLockIsNotFollowed)
{
    const QString target = folder.filePath(QStringLiteral("alheio.txt"));
    ASSERT_TRUE(QFile::link(target, folder.filePath(QStringLiteral("voridu-CAIXA01.lock"))));

    SingleInstanceLock lock(QStringLiteral("CAIXA01"), folder.path());
    EXPECT_FALSE(lock.acquire());
    EXPECT_FALSE(lock.error().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
}

// Restores the variable as the test found it.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const char* name) : name_(name), had_(qEnvironmentVariableIsSet(name)), value_(qgetenv(name)) {}
    ~EnvironmentVariable() { had_ ? qputenv(name_, value_) : qunsetenv(name_); }
    void set(const QString& value) { qputenv(name_, QFile::encodeName(value)); }
    void unset() { qunsetenv(name_); }

private:
    const char* name_;
    bool had_;
    QByteArray value_;
};

TEST_F(SingleInstanceLockTest, LivesWhereNoOtherUserCanHoldIt)
{
    EnvironmentVariable runtime("XDG_RUNTIME_DIR");
    QTemporaryDir shared;
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    const std::pair<QString, QString> cases[] = {
        {folder.path(), folder.path()},          // private to the user
        {shared.path(), QDir::currentPath()},    // open to everyone: not used
        {folder.filePath(QStringLiteral("nada")), QDir::currentPath()},
        {QString(), QDir::currentPath()},
    };
    for (const auto& [set, expected] : cases) {
        if (set.isEmpty())
            runtime.unset();
        else
            runtime.set(set);
        EXPECT_EQ(SingleInstanceLock::default_directory(), expected) << set.toStdString();
    }

    SingleInstanceLock lock(QStringLiteral("CAIXA01"), folder.path());
    ASSERT_TRUE(lock.acquire()) << qPrintable(lock.error());
    EXPECT_EQ(QFileInfo(lock.path()).permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

} // namespace
} // namespace kv::platform
