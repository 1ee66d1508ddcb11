#include "platform/remote_data_folder_files.h"

#include "platform/service_http_client.h"

#include "file_service_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv::platform {
namespace {

const QString kPastaServidor = QStringLiteral("c:\\norvex\\ql77-r\\dados");

QByteArray every_byte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

QByteArray file_bytes(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
}

RemoteDataFolderFiles client(int port, int command_port = 80)
{
    return RemoteDataFolderFiles(kPastaServidor, {QStringLiteral("localhost"), port, command_port});
}

TEST(RemoteDataFolderFilesRequests, EachOperationSendsItsOneLineDocument)
{
    ScriptedFileService service({200, "<dez><resp><status>OK</status><texto>lido</texto></resp></dez>"});
    QTemporaryDir temp;
    RemoteDataFolderFiles files = client(service.port());

    EXPECT_TRUE(files.write(QStringLiteral("xml/nfce/observação.txt"), "a < b & \"c\""));
    EXPECT_EQ(files.read(QStringLiteral("xml\\nfce\\n.xml"), 100), QByteArray("lido"));
    EXPECT_TRUE(files.alive());
    EXPECT_TRUE(files.folder_exists(QStringLiteral("comprovantes_tef")));
    EXPECT_TRUE(files.folder_exists(QString()));
    EXPECT_TRUE(files.download(QStringLiteral("termo.txt"), temp.filePath("termo.txt")));

    const QList<QByteArray> expected = {
        "<dez><req><tpreq>ENVIO</tpreq><pasta>c:\\norvex\\ql77-r\\dados\\xml\\nfce</pasta>"
        "<arquivo>observa\xe7\xe3o.txt</arquivo><texto>a &lt; b &amp; \"c\"</texto></req></dez>",
        "<dez><req><tpreq>RECTXT</tpreq><pasta>c:\\norvex\\ql77-r\\dados\\xml\\nfce</pasta>"
        "<arquivo>n.xml</arquivo></req></dez>",
        "<dez><req><tpreq>ATIVO</tpreq></req></dez>",
        "<dez><req><tpreq>PATH</tpreq><pasta>c:\\norvex\\ql77-r\\dados\\comprovantes_tef</pasta></req></dez>",
        "<dez><req><tpreq>PATH</tpreq><pasta>c:\\norvex\\ql77-r\\dados</pasta></req></dez>",
        "<dez><req><tpreq>DOWNLOAD</tpreq><pasta>c:\\norvex\\ql77-r\\dados</pasta>"
        "<arquivo>termo.txt</arquivo></req></dez>",
    };
    EXPECT_EQ(service.requests(), expected);
    EXPECT_EQ(files.location(QStringLiteral("xml/nfce/1.xml")), kPastaServidor + QStringLiteral("\\xml\\nfce\\1.xml"));
}

TEST(RemoteDataFolderFilesRequests, PathsLeavingTheDataFolderAreNeverAsked)
{
    ScriptedFileService service({200, "<dez><resp><status>OK</status></resp></dez>"});
    RemoteDataFolderFiles files = client(service.port());
    for (const QString& path : {QStringLiteral("../segredo.txt"), QStringLiteral("xml\\..\\..\\segredo.txt"),
                                QStringLiteral("/etc/passwd"), QStringLiteral("c:\\windows\\win.ini")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(files.write(path, "x"));
        EXPECT_FALSE(files.read(path, 100));
        EXPECT_FALSE(files.folder_exists(path));
    }
    EXPECT_TRUE(service.requests().isEmpty());
}

// Whatever went wrong, the caller sees one failure: false or nothing, never
// an exception, and no file left behind by a download.
TEST(RemoteDataFolderFilesRequests, EveryFailedExchangeReadsAsFailure)
{
    struct Case {
        const char* what;
        ScriptedAnswer answer;
    };
    const Case cases[] = {
        {"status other than OK", {200, "<dez><resp><status>ERRO</status></resp></dez>"}},
        {"HTTP error", {500, "<dez><resp><status>OK</status><texto>x</texto></resp></dez>"}},
        {"unclosed status", {200, "<dez><resp><status>OK"}},
        {"empty body", {200, ""}},
    };
    QTemporaryDir temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedFileService service(c.answer);
        RemoteDataFolderFiles files = client(service.port());
        EXPECT_FALSE(files.alive());
        EXPECT_FALSE(files.write(QStringLiteral("a.txt"), "x"));
        EXPECT_FALSE(files.read(QStringLiteral("a.txt"), 100));
        EXPECT_FALSE(files.folder_exists(QStringLiteral("xml")));
    }
    ScriptedFileService empty({200, ""});
    QFile old(temp.filePath("velho.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("de antes");
    old.close();
    EXPECT_FALSE(client(empty.port()).download(QStringLiteral("velho.txt"), temp.filePath("velho.txt")));
    EXPECT_FALSE(QFile::exists(temp.filePath("velho.txt"))) << "an empty download leaves no file";
}

TEST(RemoteDataFolderFilesRequests, AServiceThatIsDownOrSilentFailsWithinTheTimeOut)
{
    QElapsedTimer clock;
    clock.start();
    RemoteDataFolderFiles down = client(free_port());
    EXPECT_FALSE(down.alive());
    EXPECT_FALSE(down.download(QStringLiteral("a.xml"), QDir::temp().filePath("kv-nunca-baixado.xml")));
    EXPECT_LT(clock.elapsed(), 5000);

    ScriptedFileService slow({200, "<dez><resp><status>OK</status></resp></dez>", std::chrono::seconds(7)});
    clock.restart();
    EXPECT_FALSE(client(slow.port()).alive());
    EXPECT_LT(clock.elapsed(), 6900);
}

TEST(RemoteDataFolderFilesRequests, AReadAnsweredOkWithoutTextIsEmpty)
{
    ScriptedFileService service({200, "<dez><resp><status>OK</status></resp></dez>"});
    EXPECT_EQ(client(service.port()).read(QStringLiteral("vazio.txt"), 100), QByteArray());
}

class RemoteDataFolderFilesServed : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(dados())); }
    QString dados() const { return root_.filePath("dados"); }
    QString terminal(const QString& name) const { return root_.filePath("terminal/" + name); }

    QTemporaryDir root_;
};

TEST_F(RemoteDataFolderFilesServed, FilesGoAcrossAndBackByteForByte)
{
    RunningFileServer server(dados(), kPastaServidor, 80);
    RemoteDataFolderFiles files = client(server.port());
    const QByteArray text = "<texto>x</texto> &amp; & " + every_byte();

    ASSERT_TRUE(files.alive());
    ASSERT_TRUE(files.write(QStringLiteral("xml/nfce/1.xml"), text));
    EXPECT_EQ(file_bytes(dados() + "/xml/nfce/1.xml"), text);
    EXPECT_EQ(files.read(QStringLiteral("xml/nfce/1.xml"), 1000), text);
    EXPECT_FALSE(files.read(QStringLiteral("xml/nfce/1.xml"), 10)) << "larger than the caller takes";
    EXPECT_TRUE(files.folder_exists(QStringLiteral("xml/nfce")));
    EXPECT_TRUE(files.folder_exists(QString()));
    EXPECT_FALSE(files.folder_exists(QStringLiteral("imagens")));
    EXPECT_FALSE(files.read(QStringLiteral("xml/nfce/2.xml"), 1000));

    ASSERT_TRUE(files.download(QStringLiteral("xml/nfce/1.xml"), terminal("temp/1.xml")));
    EXPECT_EQ(file_bytes(terminal("temp/1.xml")), text);
    ASSERT_TRUE(files.write(QStringLiteral("vazio.txt"), QByteArray()));
    EXPECT_EQ(files.read(QStringLiteral("vazio.txt"), 10), QByteArray());
    EXPECT_FALSE(files.download(QStringLiteral("vazio.txt"), terminal("temp/vazio.txt")));
    EXPECT_FALSE(files.download(QStringLiteral("falta.txt"), terminal("temp/falta.txt")));
    EXPECT_FALSE(QFile::exists(terminal("temp/vazio.txt")));
    EXPECT_FALSE(QFile::exists(terminal("temp/falta.txt")));
}

TEST_F(RemoteDataFolderFilesServed, AnUploadIsFetchedFromTheTerminalAndItsServerStopsAfterwards)
{
    const int command_port = free_port();
    RunningFileServer server(dados(), kPastaServidor, command_port);
    RemoteDataFolderFiles files = client(server.port(), command_port);
    ASSERT_TRUE(QDir().mkpath(terminal("fotos")));
    const QByteArray picture = every_byte().repeated(4000);
    QFile source(terminal("fotos/cliente 7.jpg"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(picture);
    source.close();

    ASSERT_TRUE(files.upload(QStringLiteral("imagens/7.jpg"), source.fileName()));
    EXPECT_EQ(file_bytes(dados() + "/imagens/7.jpg"), picture);
    ASSERT_TRUE(files.upload(QStringLiteral("imagens/8.jpg"), source.fileName())) << "a second upload starts it again";

    EXPECT_FALSE(ClienteHttpServico(1024).get("http://127.0.0.1:" + QByteArray::number(command_port) + "/"))
        << "nothing listens once the upload has returned";
    EXPECT_FALSE(files.upload(QStringLiteral("imagens/9.jpg"), terminal("fotos/nao-existe.jpg")));
    EXPECT_FALSE(QFile::exists(dados() + "/imagens/9.jpg"));
}

} // namespace
} // namespace kv::platform
