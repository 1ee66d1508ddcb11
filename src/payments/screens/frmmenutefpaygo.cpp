/*
 * Lists the options given by the card interface and records which one the operator chose. Keys
 * reaching the list through the event filter, and keys reaching the dialog itself, both go through
 * tecla. Every choice ends in escolher, which checks the index, stores it and accepts.
 */
#include "payments/screens/frmmenutefpaygo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kv::payments {

Tfrmmenutefpaygo::Tfrmmenutefpaygo(const QString& titulo, const QStringList& opcoes, platform::Alerts& alerts,
                                   QWidget* parent)
    : QDialog(parent), alerts_(alerts), lista(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmmenutefpaygo"));
    setWindowTitle(QStringLiteral("Selecione uma opção"));
    lista->setObjectName(QStringLiteral("lista"));
    for (int i = 0; i < opcoes.size(); ++i)
        lista->addItem(opcoes[i]);
    // The first option starts selected, so Enter alone picks it. An empty list has no current row,
    // and escolher ignores the -1 it gives.
    if (lista->count() > 0)
        lista->setCurrentRow(0);
    connect(lista, &QListWidget::itemDoubleClicked, this, [this] { escolher(lista->currentRow()); });
    auto* layout = new QVBoxLayout(this);
    auto* lbtitulo = new QLabel(titulo, this);
    lbtitulo->setObjectName(QStringLiteral("lbtitulo"));
    layout->addWidget(lbtitulo);
    layout->addWidget(lista);
    lista->installEventFilter(this);
    lista->setFocus();
}

bool Tfrmmenutefpaygo::eventFilter(QObject* objeto, QEvent* event)
{
    if (objeto == lista && event->type() == QEvent::KeyPress)
        return tecla(static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(objeto, event);
}

void Tfrmmenutefpaygo::escolher(int indice)
{
    if (indice < 0 || indice >= lista->count())
        return;
    escolha_ = indice;
    accept();
}

void Tfrmmenutefpaygo::keyPressEvent(QKeyEvent* event)
{
    if (!tecla(event->key()))
        QDialog::keyPressEvent(event);
}

bool Tfrmmenutefpaygo::tecla(int tecla)
{
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        escolher(lista->currentRow());
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        escolha_ = -1;
        reject();
        return true;
    }
    if (tecla >= Qt::Key_1 && tecla <= Qt::Key_9) {
        // Digits map to positions from 0: key 1 picks index 0 and key 3 picks index 2. A digit
        // beyond the list beeps and warns instead. Key 0 lies outside the range and is passed on.
        const int indice = tecla - Qt::Key_1;
        if (indice < lista->count()) {
            escolher(indice);
        } else {
            alerts_.beep();
            alerts_.message(kOpcaoInexistente);
        }
        return true;
    }
    return false;
}

} // namespace kv::payments
