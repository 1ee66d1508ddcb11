/*
 * Checks CommandServer, which serves one configured file over HTTP to a single request. Each case
 * writes two files into a temporary folder, takes a free port, and sends GET requests whose query
 * is a form-encoded file service request. A matching DOWNLOAD of the configured file gets 200 with
 * its bytes, and then the server stops. Any other query gets 404 and also stops it. A server built
 * with another address than the caller's answers 403 and keeps listening.
 */
#include "platform/command_server.h"

#include "platform/file_service_protocol.h"
#include "platform/service_http_client.h"

#include "file_service_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv::platform {
namespace {

class CommandServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"cupom.xml", "outro.xml"}) {
            QFile file(dir_.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("conteúdo de ") + name);
        }
    }

    QString file(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    QByteArray url(const QByteArray& query) const
    {
        // An empty query gives a bare root path; otherwise the query is appended after '?'.
        return "http://127.0.0.1:" + QByteArray::number(port_) + '/' + (query.isEmpty() ? QByteArray() : '?' + query);
    }

    static QByteArray fetch_of(const QString& file)
    {
        // Slashes become backslashes before wire encoding, so the path matches the form the server
        // compares against.
        return form_encode(file_service_request(
            "DOWNLOAD", {{"arquivo", to_wire_text(QString(file).replace(QLatin1Char('/'), QLatin1Char('\\')))}}));
    }

    // An empty optional means no answer at all, which these tests read as the server having
    // stopped.
    std::optional<HttpAnswer> get(const QByteArray& query) const { return ClienteHttpServico(1 << 20).get(url(query)); }

    QTemporaryDir dir_;
    // A fresh free port for each test, taken when the fixture is constructed.
    int port_ = free_port();
};

TEST_F(CommandServerTest, ServesItsOneFileOnceThenStops)
{
    CommandServer server(file("cupom.xml"), QStringLiteral("127.0.0.1"), port_);
    ASSERT_TRUE(server.listening());
    const auto answer = get(fetch_of(file("cupom.xml")));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, QByteArray("conteúdo de cupom.xml"));
    EXPECT_FALSE(get(fetch_of(file("cupom.xml")))) << "stopped after the one request";
}

TEST_F(CommandServerTest, AnyOtherRequestIsRefusedAndEndsIt)
{
    // The refused queries: none at all, a DOWNLOAD of another file, a different request type for
    // the right file, and the right tags written by hand in another order.
    const QByteArray other_requests[] = {
        QByteArray(),                                                          // no query
        fetch_of(file("outro.xml")),                                           // another file
        form_encode(file_service_request("RECTXT", {{"arquivo", to_wire_text(file("cupom.xml"))}})),
        form_encode("<arquivo>" + to_wire_text(file("cupom.xml")) + "</arquivo><tpreq>DOWNLOAD</tpreq>"),
    };
    for (const QByteArray& query : other_requests) {
        SCOPED_TRACE(query.toStdString());
        // A new server for each query, since each refusal ends the server before it.
        CommandServer server(file("cupom.xml"), QStringLiteral("127.0.0.1"), port_);
        const auto answer = get(query);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404);
        EXPECT_FALSE(answer->body.contains("conteúdo"));
        EXPECT_FALSE(get(fetch_of(file("cupom.xml"))));
    }
}

TEST_F(CommandServerTest, OnlyTheFileServiceIsAnswered)
{
    CommandServer server(file("cupom.xml"), QStringLiteral("10.9.9.9"), port_);
    for (int i = 0; i < 2; ++i) {
        const auto answer = get(fetch_of(file("cupom.xml")));
        ASSERT_TRUE(answer) << "a stranger's request leaves the server listening";
        EXPECT_EQ(answer->status, 403);
        EXPECT_TRUE(answer->body.isEmpty());
    }
}

TEST_F(CommandServerTest, APortTakenIsReported)
{
    CommandServer first(file("cupom.xml"), QStringLiteral("127.0.0.1"), port_);
    // The same port twice: the second bind fails, and listening reports it without throwing.
    CommandServer second(file("cupom.xml"), QStringLiteral("127.0.0.1"), port_);
    EXPECT_TRUE(first.listening());
    EXPECT_FALSE(second.listening());
}

} // namespace
} // namespace kv::platform
