/*
 * A modal dialog with three buttons: the 80 mm text, the page printer, or nothing. The keys 1, 3
 * and Esc click the matching button, and every button goes through escolhe, which records the kind
 * and ends the dialog. closeEvent refuses any close request until escolhe has run. escolher builds
 * the dialog, runs it and returns tipo.
 */
#include "documents/screens/frmtipoimpresso.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::documents {
namespace {

QPushButton* botao(const QString& texto, const char* nome, QWidget* parent)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nome));
    // No focus and no auto-default, so Enter never presses a button; a choice comes only from a
    // click or the keys handled in keyPressEvent.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setMinimumHeight(40);
    return b;
}

} // namespace

// CustomizeWindowHint with only the title hint leaves the title bar without its close button.
Tfrmtipoimpresso::Tfrmtipoimpresso(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      bt80mm(botao(QStringLiteral("1 - Mini impressora 80mm"), "bt80mm", this)),
      btwindows(botao(QStringLiteral("3 - Impressora do windows"), "btwindows", this)),
      btvoltar(botao(QStringLiteral("ESC - Voltar"), "btvoltar", this))
{
    setObjectName(QStringLiteral("frmtipoimpresso"));
    setWindowTitle(QStringLiteral("Seleção do tipo de impressão"));
    setModal(true);
    auto* titulo = new QLabel(QStringLiteral("IMPRESSÃO"), this);
    titulo->setObjectName(QStringLiteral("lbtitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    QFont fonte = titulo->font();
    fonte.setPointSize(16);
    fonte.setBold(true);
    titulo->setFont(fonte);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(titulo);
    corpo->addWidget(bt80mm);
    corpo->addWidget(btwindows);
    corpo->addWidget(btvoltar);
    connect(bt80mm, &QPushButton::clicked, this, [this] { escolhe(kTexto80mm); });
    connect(btwindows, &QPushButton::clicked, this, [this] { escolhe(kGrafico); });
    connect(btvoltar, &QPushButton::clicked, this, [this] { escolhe(kNada); });
}

int Tfrmtipoimpresso::escolher(QWidget* parent)
{
    Tfrmtipoimpresso janela(parent);
    janela.exec();
    // Gives kNada when Esc was used, since tipo_ starts as kNada.
    return janela.tipo();
}

void Tfrmtipoimpresso::escolhe(int tipo)
{
    tipo_ = tipo;
    escolhido_ = true;
    // Only kNada rejects; both print kinds accept.
    done(tipo == kNada ? QDialog::Rejected : QDialog::Accepted);
}

void Tfrmtipoimpresso::keyPressEvent(QKeyEvent* event)
{
    // The digits of the keypad and of the top row alike.
    switch (event->key()) {
    case Qt::Key_1: bt80mm->click(); return;
    case Qt::Key_3: btwindows->click(); return;
    case Qt::Key_Escape: btvoltar->click(); return;
    // Other keys are ignored rather than handed to QDialog::keyPressEvent, so Enter cannot end the
    // dialog without a choice.
    default: event->ignore();
    }
}

void Tfrmtipoimpresso::closeEvent(QCloseEvent* event)
{
    // escolhido_ is set only in escolhe, so a close request from the window system is refused
    // until a button has been used.
    if (escolhido_)
        event->accept();
    else
        event->ignore();
}

} // namespace kv::documents
