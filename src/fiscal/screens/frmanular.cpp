#include "fiscal/screens/frmanular.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kv::fiscal {

Tfrmanular::Tfrmanular(platform::Alerts& alertas, Inutilizar inutilizar, QWidget* parent)
    : KeyboardDialog(parent), alertas_(alertas), inutilizar_(std::move(inutilizar))
{
    setWindowTitle(QStringLiteral("Inutilização de numeração"));
    edtnumero = new QLineEdit(this);
    edtnumero->setObjectName(QStringLiteral("edtnumero"));
    edtnumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edtnumero));
    edtjustificativa = new QLineEdit(this);
    edtjustificativa->setObjectName(QStringLiteral("edtjustificativa"));
    edtjustificativa->setMaxLength(50);
    edtjustificativa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"]*")), edtjustificativa));

    const KeyButtons botoes = make_key_buttons(QStringLiteral("&Inutilizar"));
    botoes.ok->setObjectName(QStringLiteral("btinutilizar"));
    disconnect(botoes.ok, nullptr, this, nullptr);
    connect(botoes.ok, &QPushButton::clicked, this, &Tfrmanular::btinutilizarClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Número"), this));
    layout->addWidget(edtnumero);
    layout->addWidget(new QLabel(QStringLiteral("Justificativa da inutilização"), this));
    layout->addWidget(edtjustificativa);
    layout->addLayout(botoes.row);
    edtnumero->setFocus();
}

void Tfrmanular::btinutilizarClick()
{
    const qint64 numero = edtnumero->text().trimmed().toLongLong();
    if (numero <= 0 || edtjustificativa->text().trimmed().size() <= 15) {
        alertas_.beep();
        alertas_.message(QStringLiteral("Falta dados para realizar a operação !!"));
        return;
    }
    const DesfechoNfce d = inutilizar_(numero);
    if (d.ok) {
        alertas_.message(QStringLiteral("O Número foi inutilizado !!"));
        accept();
        return;
    }
    alertas_.beep();
    alertas_.message_detail(QStringLiteral("O número não foi inutilizado !!"),
                            d.retorno.xMotivo + QStringLiteral(" Cod.") + QString::number(d.retorno.cStat) + QLatin1Char('\n')
                                + d.retorno.mensagem.join(QLatin1Char('\n')));
}

void Tfrmanular::keyPressEvent(QKeyEvent* event)
{
    // Enter moves from the number to the justification and is no part of the
    // justification; only the button voids.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && edtnumero->hasFocus()) {
        edtjustificativa->setFocus();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    KeyboardDialog::keyPressEvent(event);
}

}  // namespace kv::fiscal
