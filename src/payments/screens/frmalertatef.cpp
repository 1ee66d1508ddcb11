/*
 * Shows a bold, centred message with an OK button that counts down once per second. The dialog
 * accepts itself when the count runs out. The constructor builds the widgets and starts a
 * one-second timer, tick relabels the button and closes the dialog at the end, and Enter, Return
 * or Esc accept it at once.
 */
#include "payments/screens/frmalertatef.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::payments {

Tfrmalertatef::Tfrmalertatef(const QString& texto, int segundos, QWidget* parent)
    : QDialog(parent), lbmensagem(new QLabel(texto, this)), btok(new QPushButton(this)), timer(new QTimer(this)),
      restantes_(segundos)
{
    setObjectName(QStringLiteral("frmalertatef"));
    setWindowTitle(QStringLiteral("Atenção"));
    lbmensagem->setObjectName(QStringLiteral("lbmensagem"));
    lbmensagem->setAlignment(Qt::AlignCenter);
    lbmensagem->setWordWrap(true);
    QFont fonte = lbmensagem->font();
    fonte.setPointSize(14);
    fonte.setBold(true);
    lbmensagem->setFont(fonte);
    btok->setObjectName(QStringLiteral("btok"));
    btok->setFocusPolicy(Qt::NoFocus);
    btok->setText(QStringLiteral("OK (%1)").arg(restantes_));
    connect(btok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbmensagem);
    layout->addWidget(btok);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &Tfrmalertatef::tick);
    timer->start();
}

// Each timeout takes one second off and relabels the button. At zero or below the timer stops and
// the dialog accepts. A count of 3 shows OK (2), OK (1), OK (0) and closes after three seconds; a
// count of 0 still closes after one.
void Tfrmalertatef::tick()
{
    --restantes_;
    btok->setText(QStringLiteral("OK (%1)").arg(restantes_));
    if (restantes_ <= 0) {
        timer->stop();
        accept();
    }
}

void Tfrmalertatef::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kv::payments
