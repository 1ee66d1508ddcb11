/*
 * Builds the alert window: two large centred message lines over a button row, plus a flag that
 * switches it between a plain message and a yes/no question. resposta reads the answer from that
 * flag and the dialog's result.
 */
#include "ui/frmalerta.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::app {

namespace {

// The shared look of both message lines: centred, word-wrapped and bold at 14 points.
QLabel* message_label(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSize(14);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

Tfrmalerta::Tfrmalerta(QWidget* parent)
    : KeyboardDialog(parent),
      corpo_(new QVBoxLayout(this)),
      lbmensagem1(message_label("lbmensagem1", this)),
      lbmensagem2(message_label("lbmensagem2", this))
{
    setObjectName(QStringLiteral("frmalerta"));
    setWindowTitle(QStringLiteral("Atenção"));
    setMinimumWidth(480);
    const KeyButtons botoes = make_key_buttons(QStringLiteral("ENTER - OK"));
    btok = botoes.ok;

    corpo_->addWidget(lbmensagem1);
    corpo_->addWidget(lbmensagem2);
    corpo_->addLayout(botoes.row);
    // Starts as a plain message, so the OK button stays hidden until set_pergunta(true) is called.
    set_pergunta(false);
}

void Tfrmalerta::set_textos(const QString& linha1, const QString& linha2)
{
    lbmensagem1->setText(linha1);
    lbmensagem2->setText(linha2);
}

void Tfrmalerta::set_pergunta(bool pergunta)
{
    pergunta_ = pergunta;
    btok->setVisible(pergunta);
}

bool Tfrmalerta::resposta() const
{
    // A plain message closed with Enter still answers false, because pergunta_ is checked first.
    return pergunta_ && result() == QDialog::Accepted;
}

} // namespace kv::app
