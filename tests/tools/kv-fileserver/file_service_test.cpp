/*
 * Drives FileService directly, and FileServer over HTTP, to check how counters' requests reach
 * files inside one served root. The fixture builds a dados folder holding an xml subfolder and a
 * link, atalho, that leads back to the temporary root. It places a secret file beside dados. It
 * then makes a service whose fetch callback records each URL and returns fixed bytes. Requests
 * come from file_service_request with folder names converted by to_wire_text, and replies are
 * judged by their status element. A last test parses the server's command line and configuration
 * file.
 */
#include "tools/kv-fileserver/server/file_server.h"
#include "tools/kv-fileserver/server/file_service.h"
#include "tools/kv-fileserver/server/options.h"

#include "platform/file_service_protocol.h"
#include "platform/service_http_client.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace kv::fileserver {
namespace {

using platform::file_service_request;
using platform::to_wire_text;
using platform::valor_tag_xml;

// The folder name counters use for the shop's data; the service maps it, in any letter case, onto
// dados().
const QString kNome = QStringLiteral("c:\\norvex\\ql77-r\\dados");

class FileServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(dados() + "/xml"));
        // The link leads out of dados to the temporary root, so names passing through atalho test
        // that nothing outside the served folder is reached by way of a link.
        ASSERT_TRUE(QFile::link(root_.path(), dados() + "/atalho"));
        // segredo.txt sits one level above dados: no request may read, overwrite or fetch it.
        write(root_.filePath("segredo.txt"), "nao");
        write(dados() + "/xml/1.xml", "<NFe/>");
    }

    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The file is flushed and closed when out leaves scope at the end of the function.
        out.write(bytes);
    }

    QString dados() const { return root_.filePath("dados"); }

    FileService service()
    {
        // The options give the served root, the names it answers to, the allowed counter addresses
        // and the counters' own port. The callback receives each URL an UPLOAD fetches, records it
        // in fetched_ and returns fixed bytes.
        return FileService({dados(), {kNome}, {QStringLiteral("192.168.0.21")}, 8080}, [this](const QByteArray& url) {
            fetched_.append(url);
            return std::optional<QByteArray>("foto");
        });
    }

    // Takes the text of the status tag from any reply body.
    static QByteArray status(const Reply& reply) { return valor_tag_xml(QStringLiteral("status"), reply.body); }

    QTemporaryDir root_;
    QList<QByteArray> fetched_;
};

TEST_F(FileServiceTest, TheCountersNamesOfTheFolderMapIntoIt)
{
    FileService files = service();
    // The counter's name for the folder, uppercased and with a subfolder added, resolves to
    // dados()/xml.
    const Reply read = files.answer(file_service_request("RECTXT", {{"pasta", "C:\\NORVEX\\QL77-R\\DADOS\\xml"},
                                                                   {"arquivo", "1.xml"}}),
                                    QStringLiteral("192.168.0.21"));
    EXPECT_EQ(status(read), "OK");
    EXPECT_EQ(platform::element_value(QStringLiteral("texto"), read.body), QByteArray("<NFe/>"));
    // The file's text comes back escaped inside the texto element.
    EXPECT_EQ(read.body, "<dez><resp><status>OK</status><texto>&lt;NFe/&gt;</texto></resp></dez>");

    // The real path of a subfolder is accepted as well, and ENVIO creates the nfce folder, which
    // did not exist yet.
    const QByteArray root_name = to_wire_text(dados() + "/xml/nfce");
    EXPECT_EQ(status(files.answer(file_service_request("ENVIO", {{"pasta", root_name}, {"arquivo", "2.xml"},
                                                                 {"texto", "fim </texto> & mais"}}), {})),
              "OK");
    QFile stored(dados() + "/xml/nfce/2.xml");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), QByteArray("fim </texto> & mais"));

    // A text sent without escaping arrives as it was, "&" and all.
    const QByteArray plain = "<dez><req><tpreq>ENVIO</tpreq><pasta>" + to_wire_text(kNome)
        + "</pasta><arquivo>3.txt</arquivo><texto>A & B</texto></req></dez>";
    // A raw request whose texto holds an unescaped ampersand is still parsed, and the text is
    // stored exactly as sent.
    EXPECT_EQ(status(files.answer(plain, {})), "OK");
    QFile third(dados() + "/3.txt");
    ASSERT_TRUE(third.open(QIODevice::ReadOnly));
    EXPECT_EQ(third.readAll(), QByteArray("A & B"));

    // PATH on a served folder and ATIVO, which takes no fields, both answer OK.
    EXPECT_EQ(status(files.answer(file_service_request("PATH", {{"pasta", to_wire_text(kNome)}}), {})), "OK");
    EXPECT_EQ(status(files.answer(file_service_request("ATIVO", {}), {})), "OK");
    // download answers with a numeric status and the raw file bytes rather than an XML reply.
    const Reply download =
        files.download(file_service_request("DOWNLOAD", {{"pasta", to_wire_text(kNome + "\\xml")}, {"arquivo", "1.xml"}}));
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.body, QByteArray("<NFe/>"));
}

TEST_F(FileServiceTest, NothingOutsideTheFolderIsReadWrittenOrFetched)
{
    const QString outside = root_.path();
    const struct {
        QString pasta;
        QString arquivo;
    } hostile[] = {
        {kNome + "\\..", "segredo.txt"},
        {kNome + "\\xml\\..\\..", "segredo.txt"},
        {kNome, "..\\segredo.txt"},
        {kNome, "../segredo.txt"},
        {kNome, ".."},
        {kNome, ""},
        {outside, "segredo.txt"},
        {QStringLiteral("/etc"), "passwd"},
        {QStringLiteral("d:\\outra"), "segredo.txt"},
        {kNome + "X", "segredo.txt"},
        {kNome + "\\atalho", "segredo.txt"},
        {kNome + "\\atalho", "novo.txt"},
        {kNome + "\\atalho\\sub", "novo.txt"},
    };
    FileService files = service();
    // Each case is tried with every request type: writing, reading, downloading and uploading must
    // all fail, and the secret's content must never show in a reply.
    for (const auto& [pasta, arquivo] : hostile) {
        SCOPED_TRACE((pasta + " | " + arquivo).toStdString());
        // The names travel as wire text, just as in the accepted requests, so only the service's
        // own checks can stop them.
        const std::vector<platform::Element> names = {{"pasta", to_wire_text(pasta)}, {"arquivo", to_wire_text(arquivo)}};
        // Builds one case's fields, putting the request's own fields after pasta and arquivo.
        auto with = [&](std::vector<platform::Element> more) {
            std::vector<platform::Element> all = names;
            all.insert(all.end(), more.begin(), more.end());
            return all;
        };
        EXPECT_NE(status(files.answer(file_service_request("ENVIO", with({{"texto", "escrito"}})), {})), "OK");
        const Reply read = files.answer(file_service_request("RECTXT", names), {});
        EXPECT_NE(status(read), "OK");
        EXPECT_FALSE(read.body.contains("nao"));
        EXPECT_EQ(files.download(file_service_request("DOWNLOAD", names)).status, 404);
        EXPECT_NE(status(files.answer(file_service_request("UPLOAD", with({{"origem", "/tmp/x"}})), {})), "OK");
        // PATH takes a single folder, so the file name is joined onto it. With an empty arquivo,
        // the joined path could name the served folder itself, so that case is skipped.
        if (!arquivo.isEmpty()) {
            EXPECT_NE(status(files.answer(
                          file_service_request("PATH", {{"pasta", to_wire_text(pasta + "\\" + arquivo)}}), {})),
                      "OK");
        }
    }
    // No UPLOAD led to a fetch, nothing was created through the link, and the secret kept its
    // content.
    EXPECT_TRUE(fetched_.isEmpty());
    EXPECT_FALSE(QFile::exists(root_.filePath("novo.txt")));
    EXPECT_FALSE(QFile::exists(root_.filePath("sub")));
    QFile secret(root_.filePath("segredo.txt"));
    ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
    EXPECT_EQ(secret.readAll(), QByteArray("nao"));
}

TEST_F(FileServiceTest, AnUploadFetchesTheNamedFileFromTheCounterThatAsked)
{
    FileService files = service();
    const QByteArray request = file_service_request(
        "UPLOAD", {{"pasta", to_wire_text(kNome + "\\imagens")}, {"arquivo", "7.jpg"}, {"origem", "/home/kv/7.jpg"}});
    // The caller's address decides which counter the file is fetched from.
    EXPECT_EQ(status(files.answer(request, QStringLiteral("192.168.0.21"))), "OK");
    ASSERT_EQ(fetched_.size(), 1);
    // The fetch goes to the asking counter at the configured terminal port with a DOWNLOAD request
    // whose arquivo is the origem path. The bytes that come back are stored under the requested
    // pasta and arquivo.
    EXPECT_EQ(fetched_.front(),
              "http://192.168.0.21:8080/?"
                  + platform::form_encode(file_service_request(
                      "DOWNLOAD", {{"pasta", to_wire_text(kNome + "\\imagens")}, {"arquivo", "/home/kv/7.jpg"}})));
    QFile stored(dados() + "/imagens/7.jpg");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), QByteArray("foto"));
}

TEST_F(FileServiceTest, OnlyTheConfiguredCountersAreAnswered)
{
    // Only an address other than loopback is allowed, so this test's own requests come from an
    // unlisted client. Port 0 lets the system pick a free port, which port() reports.
    FileServer server({dados(), {kNome}, {QStringLiteral("10.9.9.9")}, 80}, QStringLiteral("127.0.0.1"), 0);
    ASSERT_TRUE(server.bind());
    std::thread running([&] { server.run(); });
    // Requests wait until the run loop on the other thread is accepting connections.
    while (!server.running())
        std::this_thread::yield();
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(server.port());
    const auto post = platform::ClienteHttpServico(1024).post(url, platform::form_encode(file_service_request("ATIVO", {})));
    const auto get = platform::ClienteHttpServico(1024).get(
        url + "/?" + platform::form_encode(file_service_request("DOWNLOAD", {{"pasta", to_wire_text(kNome + "\\xml")},
                                                                              {"arquivo", "1.xml"}})));
    // The server is stopped and the thread joined before any assertion, so a failed ASSERT cannot
    // return with the thread still joinable.
    server.stop();
    running.join();
    ASSERT_TRUE(post && get);
    EXPECT_EQ(post->status, 403);
    // Both the POST and the GET are refused with 403, and the GET body carries nothing of the
    // file.
    EXPECT_EQ(get->status, 403);
    EXPECT_FALSE(get->body.contains("NFe"));
}

TEST(FileServerOptions, CommandLineAndConfigurationFile)
{
    QTemporaryDir dir;
    QFile conf(dir.filePath("kv-fileserver.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // Repeated allow lines accumulate, spaces around = are optional, and a line starting with # is
    // ignored.
    conf.write(("# loja\nroot = " + dir.path() + "\nallow = 192.168.0.21\nallow=192.168.0.22\n"
                "name = c:\\norvex\\ql77-r\\dados\nterminal-port = 8080\n")
                   .toUtf8());
    conf.close();
    // The port given on the command line joins the file's settings; with no listen address given,
    // the server listens on all interfaces.
    const auto parsed = parse_options({"--config", conf.fileName(), "--port", "12004"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<QString>(parsed).toStdString();
    const Options& options = std::get<Options>(parsed);
    EXPECT_EQ(options.service.root, dir.path());
    EXPECT_EQ(options.service.allowed_clients, QStringList({"192.168.0.21", "192.168.0.22"}));
    EXPECT_EQ(options.service.served_names, QStringList({"c:\\norvex\\ql77-r\\dados"}));
    EXPECT_EQ(options.service.terminal_port, 8080);
    EXPECT_EQ(options.port, 12004);
    EXPECT_EQ(options.listen_address, "0.0.0.0");

    // Each list lacks something required or holds a bad value: no allowed client, a root that does
    // not exist, a port that is not a number, an unknown option, or an option with no value. Each
    // must yield an error text instead of Options.
    for (const QStringList& wrong : {QStringList{"--root", dir.path()},                       // no counter
                                     QStringList{"--root", dir.filePath("nada"), "--allow", "1.2.3.4"},
                                     QStringList{"--root", dir.path(), "--allow", "1.2.3.4", "--port", "x"},
                                     QStringList{"--root", dir.path(), "--allow", "1.2.3.4", "--cor", "azul"},
                                     QStringList{"--root"}}) {
        SCOPED_TRACE(wrong.join(' ').toStdString());
        EXPECT_TRUE(std::holds_alternative<QString>(parse_options(wrong)));
    }
}

} // namespace
} // namespace kv::fileserver
