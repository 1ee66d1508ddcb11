#include "platform/local_data_folder_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kv::platform {
namespace {

class LocalDataFolderFilesTest : public ::testing::Test {
protected:
    QString dados() const { return root.filePath("dados"); }

    QTemporaryDir root;
};

TEST_F(LocalDataFolderFilesTest, FilesAreWrittenWholeAndReadBackInsideTheFolder)
{
    ASSERT_TRUE(QDir().mkpath(dados()));
    LocalDataFolderFiles files(dados());
    EXPECT_FALSE(files.read("documentos/obsprod_1.txt", 100));
    ASSERT_TRUE(files.write("documentos\\obsprod_1.txt", "primeira"));
    ASSERT_TRUE(files.write("documentos/obsprod_1.txt", "segunda"));
    EXPECT_EQ(files.read("documentos/obsprod_1.txt", 100), QByteArray("segunda"));
    EXPECT_FALSE(files.read("documentos/obsprod_1.txt", 3)) << "larger than the caller takes";
    EXPECT_EQ(files.location("documentos/obsprod_1.txt"), dados() + "/documentos/obsprod_1.txt");
    EXPECT_TRUE(files.remove("documentos/obsprod_1.txt"));
    EXPECT_FALSE(QFile::exists(dados() + "/documentos/obsprod_1.txt"));
    EXPECT_FALSE(files.remove("documentos")) << "a folder is no file";
}

TEST_F(LocalDataFolderFilesTest, PathsLeavingTheFolderAreRefused)
{
    ASSERT_TRUE(QDir().mkpath(dados()));
    ASSERT_TRUE(QFile::link(root.path(), dados() + "/atalho"));
    QFile segredo(root.filePath("segredo.txt"));
    ASSERT_TRUE(segredo.open(QIODevice::WriteOnly));
    segredo.write("nao");
    segredo.close();
    LocalDataFolderFiles files(dados());
    for (const QString& path : {QStringLiteral("../segredo.txt"), QStringLiteral("..\\segredo.txt"),
                                QStringLiteral("documentos/../../segredo.txt"), root.filePath("segredo.txt"),
                                QStringLiteral("atalho/segredo.txt"), QStringLiteral("atalho/novo.txt"),
                                QStringLiteral(""), QStringLiteral(".")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(files.read(path, 100));
        EXPECT_FALSE(files.write(path, "escrito"));
        EXPECT_FALSE(files.remove(path));
    }
    EXPECT_FALSE(QFile::exists(root.filePath("novo.txt")));
    QFile depois(root.filePath("segredo.txt"));
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), QByteArray("nao"));
}

} // namespace
} // namespace kv::platform
