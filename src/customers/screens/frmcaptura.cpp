/*
 * Runs the camera capture dialog. When the camera has a URL, the constructor starts a 300 ms
 * timer. Each tick calls pedir_imagem, which fetches one frame on a worker thread and hands it to
 * imagem_chegou back on this screen's thread. atual_ holds the latest frame and capturada_ the
 * frozen or loaded one; once capturada_ is set, neither method touches the picture again.
 * btokClick writes the picture as JPEG to arquivo_foto_capturada, and capturar deletes that file
 * first, so its result depends on a file written during this run.
 */
#include "customers/screens/frmcaptura.h"

#include "customers/camera_rede.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace kv::customers {

namespace {

const QString kLendo = QStringLiteral("CAPTURA DE IMAGEM - LENDO");
const QString kInacessivel = QStringLiteral("CÂMERA NÃO ACESSÍVEL");

} // namespace

QString arquivo_foto_capturada(const QString& pasta_terminal)
{
    return QDir(pasta_terminal).filePath(QStringLiteral("foto.jpg"));
}

bool Tfrmcaptura::capturar(QWidget* parent, const ContextoCadastro& ctx)
{
    // With the old file removed, the exists() check after exec() reports true only if this dialog
    // saved a picture and was accepted.
    QFile::remove(arquivo_foto_capturada(ctx.pasta_terminal));
    Tfrmcaptura janela(ctx, parent);
    return janela.exec() == QDialog::Accepted && QFile::exists(arquivo_foto_capturada(ctx.pasta_terminal));
}

Tfrmcaptura::Tfrmcaptura(const ContextoCadastro& ctx, QWidget* parent)
    : KeyboardDialog(parent), ctx_(ctx), timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("frmcaptura"));
    setWindowTitle(QStringLiteral("Captura imagem da WEB CAM"));
    lbtitulo = new QLabel(this);
    lbtitulo->setObjectName(QStringLiteral("lbtitulo"));
    lbtitulo->setAlignment(Qt::AlignCenter);
    lbtitulo->setAutoFillBackground(true);
    imgfoto = new QLabel(this);
    imgfoto->setObjectName(QStringLiteral("imgfoto"));
    imgfoto->setMinimumSize(480, 360);
    imgfoto->setAlignment(Qt::AlignCenter);

    // The buttons take no focus and are not auto-default, so Enter never clicks whichever button
    // was last used and reaches keyPressEvent, which maps it to btokClick.
    const auto botao = [this](const QString& texto, const char* nome, void (Tfrmcaptura::*acao)()) {
        auto* feito = new QPushButton(texto, this);
        feito->setObjectName(QLatin1String(nome));
        feito->setFocusPolicy(Qt::NoFocus);
        feito->setAutoDefault(false);
        connect(feito, &QPushButton::clicked, this, acao);
        return feito;
    };
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(botao(QStringLiteral("F2 - Capturar"), "btcapturar", &Tfrmcaptura::btcapturarClick));
    botoes->addWidget(botao(QStringLiteral("F3 - Carregar do arquivo"), "btcarregar", &Tfrmcaptura::btcarregarClick));
    botoes->addWidget(botao(QStringLiteral("&Ok"), "btok", &Tfrmcaptura::btokClick));
    botoes->addWidget(botao(QStringLiteral("ESC - Voltar"), "btvoltar", &Tfrmcaptura::reject));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbtitulo);
    layout->addWidget(imgfoto, 1);
    layout->addLayout(botoes);

    // With no camera URL, no timer or fetch is started. imagem_chegou(nullopt) paints the red "not
    // accessible" title and leaves atual_ null, so only F3 can supply a picture.
    if (url_da_camera(ctx_.camera).isEmpty()) {
        imagem_chegou(std::nullopt);
        return;
    }
    lbtitulo->setText(kLendo);
    connect(timer_, &QTimer::timeout, this, &Tfrmcaptura::pedir_imagem);
    // Each tick asks for a frame, but pedir_imagem returns while one is in flight, so a slow
    // camera never has two fetches running at once.
    timer_->start(300);
    // The first request goes out right away instead of waiting for the first tick.
    pedir_imagem();
}

QString Tfrmcaptura::titulo() const
{
    return lbtitulo->text();
}

void Tfrmcaptura::pedir_imagem()
{
    // Skips while a fetch is running, and stops fetching for good once a picture is frozen or
    // loaded.
    if (buscando_ || !capturada_.isNull())
        return;
    buscando_ = true;
    // The fetch may wait for the whole time-out; it runs on a thread of its
    // own, and its answer comes back to this screen only if it is still open.
    auto resposta = std::make_shared<std::optional<QByteArray>>();
    // The shared pointer lets the worker and the finished handler reach the same answer slot; the
    // camera settings are copied into the lambda, so the worker never reads ctx_.
    QThread* busca = QThread::create([resposta, camera = ctx_.camera] { *resposta = imagem_da_camera(camera); });
    // Clearing buscando_ here is what lets the next timer tick start another fetch.
    connect(busca, &QThread::finished, this, [this, resposta] {
        buscando_ = false;
        imagem_chegou(*resposta);
    });
    // The thread object deletes itself after finishing; nothing else keeps a pointer to it.
    connect(busca, &QThread::finished, busca, &QObject::deleteLater);
    busca->start();
}

void Tfrmcaptura::imagem_chegou(const std::optional<QByteArray>& jpeg)
{
    // A frame arriving after F2 or F3 is dropped, so the frozen picture stays on screen.
    if (!capturada_.isNull())
        return;
    // A failed fetch or undecodable bytes leave this image null. That turns the title red on
    // yellow, clears the picture and leaves atual_ null, so F2 then refuses.
    QImage imagem;
    if (jpeg)
        imagem.loadFromData(*jpeg);
    atual_ = imagem;
    QPalette cores = lbtitulo->palette();
    if (imagem.isNull()) {
        lbtitulo->setText(kInacessivel);
        cores.setColor(QPalette::Window, Qt::red);
        cores.setColor(QPalette::WindowText, Qt::yellow);
    } else {
        lbtitulo->setText(kLendo);
        // Restores the dialog's own background after an earlier failure painted the title red.
        cores.setColor(QPalette::Window, palette().color(QPalette::Window));
        cores.setColor(QPalette::WindowText, Qt::darkGreen);
    }
    lbtitulo->setPalette(cores);
    mostrar(imagem);
}

void Tfrmcaptura::mostrar(const QImage& imagem)
{
    if (imagem.isNull()) {
        imgfoto->clear();
        return;
    }
    // Scaled to the label's current size with the aspect kept; a 640x480 frame in a 480x360 label
    // is shown at 480x360.
    imgfoto->setPixmap(QPixmap::fromImage(imagem).scaled(imgfoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Tfrmcaptura::btcapturarClick()
{
    if (atual_.isNull()) {
        ctx_.alerts.beep();
        ctx_.alerts.message(QStringLiteral("Imagem não disponivel para captura. Câmera não conectada !"));
        return;
    }
    // Stopping the timer ends new requests. A fetch already in flight still finishes, but
    // imagem_chegou ignores it.
    capturada_ = atual_;
    timer_->stop();
}

void Tfrmcaptura::btcarregarClick()
{
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Carregar do arquivo"), QString(),
                                                         QStringLiteral("Imagens (*.bmp *.png *.jpg *.jpeg *.gif)"));
    // A cancelled file dialog returns an empty name and does nothing; only a file that will not
    // load beeps.
    if (!arquivo.isEmpty() && !carregar_arquivo(arquivo)) {
        ctx_.alerts.beep();
        ctx_.alerts.message(QStringLiteral("O arquivo escolhido não é uma imagem !"), arquivo);
    }
}

bool Tfrmcaptura::carregar_arquivo(const QString& arquivo)
{
    QImage imagem(arquivo);
    if (imagem.isNull())
        return false;
    capturada_ = imagem;
    timer_->stop();
    mostrar(imagem);
    return true;
}

void Tfrmcaptura::btokClick()
{
    // Ok without F2 or F3 saves the live frame as it is at that moment.
    if (capturada_.isNull())
        capturada_ = atual_;
    if (capturada_.isNull()) {
        ctx_.alerts.beep();
        ctx_.alerts.message(QStringLiteral("Camera não conectada e imagem não capturada !"));
        return;
    }
    // A configured quality of 0 or less falls back to 30; for example, 0 gives 30 and 85 stays 85.
    const int qualidade = ctx_.qualidade_jpeg > 0 ? ctx_.qualidade_jpeg : 30;
    // On a failed write, the dialog stays open, so the user can try again or leave with ESC.
    if (!capturada_.save(arquivo_foto_capturada(ctx_.pasta_terminal), "JPG", qualidade)) {
        ctx_.alerts.beep();
        ctx_.alerts.message(QStringLiteral("Não foi possível gravar a imagem !"),
                            arquivo_foto_capturada(ctx_.pasta_terminal));
        return;
    }
    accept();
}

void Tfrmcaptura::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        btcapturarClick();
        return;
    case Qt::Key_F3:
        btcarregarClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btokClick();
        return;
    default:
        KeyboardDialog::keyPressEvent(event);
    }
}

} // namespace kv::customers
