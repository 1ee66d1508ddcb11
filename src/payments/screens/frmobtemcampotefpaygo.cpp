/*
 * Asks the operator for one field requested by the card interface. The key handler feeds typed
 * characters and Backspace to an EntradaCampoTef built from the question, and the value label is
 * redrawn from that entry after each change. Enter asks the entry to validate, and the dialog
 * closes only when the entry returns an answer.
 */
#include "payments/screens/frmobtemcampotefpaygo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace kv::payments {

Tfrmobtemcampotefpaygo::Tfrmobtemcampotefpaygo(const PerguntaCampo& pergunta, platform::Alerts& alerts,
                                               QWidget* parent)
    : QDialog(parent), alerts_(alerts), entrada_(pergunta), lbvalor(new QLabel(this))
{
    setObjectName(QStringLiteral("frmobtemcampotefpaygo"));
    setWindowTitle(QStringLiteral("Forneça a informação"));
    auto* lbpergunta = new QLabel(pergunta.pergunta, this);
    lbpergunta->setObjectName(QStringLiteral("lbpergunta"));
    lbpergunta->setWordWrap(true);
    lbvalor->setObjectName(QStringLiteral("lbvalor"));
    lbvalor->setFrameShape(QFrame::Box);
    QFont fonte = lbvalor->font();
    fonte.setPointSize(16);
    lbvalor->setFont(fonte);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbpergunta);
    layout->addWidget(lbvalor);
    // The length limits line appears only when the question sets a minimum or a maximum.
    if (pergunta.tamanho_minimo > 0 || pergunta.tamanho_maximo > 0)
        layout->addWidget(new QLabel(QStringLiteral("Mínimo: %1  Máximo: %2")
                                         .arg(pergunta.tamanho_minimo)
                                         .arg(pergunta.tamanho_maximo),
                                     this));
    mostrar();
}

void Tfrmobtemcampotefpaygo::mostrar()
{
    lbvalor->setText(entrada_.exibido());
}

void Tfrmobtemcampotefpaygo::confirmar()
{
    QString mensagem;
    // When confirmation is refused, resposta_ is empty and the entry's message is shown, so the
    // dialog stays open for correction.
    resposta_ = entrada_.confirmar(mensagem);
    if (!resposta_) {
        alerts_.beep();
        alerts_.message(mensagem);
        return;
    }
    accept();
}

void Tfrmobtemcampotefpaygo::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirmar();
        return;
    case Qt::Key_Escape:
        resposta_.reset();
        reject();
        return;
    case Qt::Key_Backspace:
        entrada_.apagar();
        mostrar();
        return;
    default:
        // Every character of the key's text goes to the entry. Keys with no text, such as the
        // arrows, change nothing but still redraw the label.
        for (const QChar c : event->text())
            entrada_.digitar(c);
        mostrar();
    }
}

} // namespace kv::payments
