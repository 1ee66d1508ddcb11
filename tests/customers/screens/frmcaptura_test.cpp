/*
 * Checks that the capture window stays responsive while a camera accepts the connection but never
 * replies, then gives up and reports the camera as unreachable. It also checks that a picture
 * loaded from a file is saved as the captured photo. CameraMuda is a loopback listener on a port
 * the system picks. CapturaTest builds a ContextoCadastro with the camera address over a data
 * folder that cannot be reached.
 */
#include "customers/screens/frmcaptura.h"

#include "tests/customers/screens/customer_windows_fixture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using kv::customers::Tfrmcaptura;

// A camera that takes the connection and never answers.
class CameraMuda {
public:
    CameraMuda()
    {
        // The zeroed address leaves port 0, so the system picks a free port, which getsockname
        // reads back. listen lets the window's connection complete even though nothing ever
        // accepts it.
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
        ::listen(socket_, 4);
        socklen_t tamanho = sizeof endereco;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
        porta_ = ntohs(endereco.sin_port);
    }
    ~CameraMuda() { ::close(socket_); }
    // Host, port and path, with no scheme.
    QString endereco() const { return QStringLiteral("127.0.0.1:%1/snapshot.jpg").arg(porta_); }

private:
    int socket_;
    int porta_ = 0;
};

class CapturaTest : public kv::test::CustomerWindowsTest {
protected:
    kv::customers::ContextoCadastro& cadastro(const QString& camera)
    {
        cadastro_.emplace(db(), operador(), alerts, clock, arquivos, pasta_terminal());
        cadastro_->camera = camera;
        return *cadastro_;
    }

    kv::platform::UnreachableDataFolderFiles arquivos{"servidor"};
    std::optional<kv::customers::ContextoCadastro> cadastro_;
};

TEST_P(CapturaTest, ACameraThatNeverAnswersDoesNotHoldTheScreen)
{
    CameraMuda camera;
    QElapsedTimer relogio;
    relogio.start();
    Tfrmcaptura janela(cadastro(camera.endereco()));
    // The constructor returns within a second while the read is still under way, so the read does
    // not block it.
    EXPECT_LT(relogio.elapsed(), 1000);
    EXPECT_TRUE(janela.lendo());
    EXPECT_EQ(janela.titulo(), QString("CAPTURA DE IMAGEM - LENDO"));

    // The screen's own events go on while the camera keeps silent.
    int ticks = 0;
    // A 50 ms timer has to fire at least ten times during a one-second wait, which shows events
    // keep running while the camera is silent.
    QTimer tique;
    QObject::connect(&tique, &QTimer::timeout, [&] { ++ticks; });
    tique.start(50);
    QTest::qWait(1000);
    EXPECT_TRUE(janela.lendo());
    EXPECT_GE(ticks, 10);

    // Waits up to ten seconds for the read to give up.
    QDeadlineTimer prazo(10000);
    while (janela.lendo() && !prazo.hasExpired())
        QTest::qWait(50);
    EXPECT_FALSE(janela.lendo());
    EXPECT_EQ(janela.titulo(), QString("CÂMERA NÃO ACESSÍVEL"));
    // Both buttons only alert, and no captured photo file is written.
    janela.btcapturarClick();
    janela.btokClick();
    EXPECT_EQ(alerts.texts(), (QStringList{"Imagem não disponivel para captura. Câmera não conectada !",
                                           "Camera não conectada e imagem não capturada !"}));
    EXPECT_FALSE(QFile::exists(kv::customers::arquivo_foto_capturada(pasta_terminal())));
}

TEST_P(CapturaTest, APictureFromAFileIsSavedAsTheCapturedPhoto)
{
    // An empty camera address skips reading entirely, so the window starts as unreachable.
    Tfrmcaptura janela(cadastro(""));
    EXPECT_FALSE(janela.lendo());
    EXPECT_EQ(janela.titulo(), QString("CÂMERA NÃO ACESSÍVEL"));
    const QString arquivo = pasta_terminal() + "/retrato.png";
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    ASSERT_TRUE(imagem.save(arquivo));
    // A missing file is refused. A real one is accepted, and OK saves it at its 40 by 30 size.
    EXPECT_FALSE(janela.carregar_arquivo(pasta_terminal() + "/nenhum.png"));
    ASSERT_TRUE(janela.carregar_arquivo(arquivo));
    janela.btokClick();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    const QImage salva(kv::customers::arquivo_foto_capturada(pasta_terminal()));
    EXPECT_EQ(salva.size(), QSize(40, 30));
}

INSTANTIATE_TEST_SUITE_P(Sqlite, CapturaTest, ::testing::Values(kv::data::Engine::SQLite), kv::test::engine_name);

} // namespace
