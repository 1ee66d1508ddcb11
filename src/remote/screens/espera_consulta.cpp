/*
 * Runs a blocking job on a QThread while a modal JanelaEspera keeps the event loop turning. The
 * thread's finished signal closes the window, and any exception from the job is carried back and
 * rethrown on the calling thread.
 */
#include "remote/screens/espera_consulta.h"

#include <QDialog>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>

#include <exception>

namespace kv::remote {
namespace {

// Neither Esc nor the window's close ends the wait: the exchange ends it.
class JanelaEspera final : public QDialog {
public:
    JanelaEspera(QWidget* parent, const QString& texto) : QDialog(parent)
    {
        setObjectName(QStringLiteral("frmespera"));
        setWindowTitle(QStringLiteral("Aguarde"));
        setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
        auto* layout = new QVBoxLayout(this);
        auto* rotulo = new QLabel(texto, this);
        rotulo->setObjectName(QStringLiteral("lbespera"));
        layout->addWidget(rotulo);
    }
    void reject() override {}
    // Closes through done directly, since reject does nothing here.
    void terminar() { QDialog::done(QDialog::Accepted); }
};

} // namespace

void esperar_consulta(QWidget* parent, const QString& texto, const std::function<void()>& trabalho)
{
    std::exception_ptr falha;
    JanelaEspera janela(parent, texto);
    QThread* linha = QThread::create([&trabalho, &falha] {
        try {
            trabalho();
        } catch (...) {
            falha = std::current_exception();
        }
    });
    // The connection is queued, so if the job finishes before exec starts, the posted call waits
    // in the queue and still ends the window.
    QObject::connect(linha, &QThread::finished, &janela, &JanelaEspera::terminar, Qt::QueuedConnection);
    linha->start();
    janela.exec();
    // The thread must have stopped before it is deleted and before falha is read.
    linha->wait();
    delete linha;
    if (falha)
        std::rethrow_exception(falha);
}

} // namespace kv::remote
