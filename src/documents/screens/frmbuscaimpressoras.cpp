/*
 * Builds the keyboard-driven printer list and returns the name picked. escolher_impressora fills
 * the list from platform::PrinterList and runs the dialog modally. It reads escolhida only after
 * exec returns, so the answer depends on whether the dialog was accepted.
 */
#include "documents/screens/frmbuscaimpressoras.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kv::documents {

Tfrmbuscaimpressoras::Tfrmbuscaimpressoras(const QStringList& impressoras, const QString& atual, QWidget* parent)
    : KeyboardDialog(parent)
{
    setObjectName(QStringLiteral("frmbuscaimpressoras"));
    setWindowTitle(QStringLiteral("Impressoras"));
    auto* rotulo = new QLabel(QStringLiteral("Impressoras instaladas no computador"), this);
    lstimpressoras = new QListWidget(this);
    lstimpressoras->setObjectName(QStringLiteral("lstimpressoras"));
    lstimpressoras->addItems(impressoras);
    const qsizetype selecionada = impressoras.indexOf(atual);
    // indexOf gives -1 when atual is not in the list, and then the first row is selected.
    lstimpressoras->setCurrentRow(selecionada >= 0 ? int(selecionada) : 0);
    // A double-click accepts the dialog, just as ENTER does.
    connect(lstimpressoras, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rotulo);
    layout->addWidget(lstimpressoras);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Ok")).row);
    resize(420, 320);
    lstimpressoras->setFocus();
}

QString Tfrmbuscaimpressoras::escolhida() const
{
    const QListWidgetItem* item = lstimpressoras->currentItem();
    // Empty when the dialog was rejected, or when no row is current, as with an empty list.
    return result() == QDialog::Accepted && item ? item->text() : QString();
}

QString escolher_impressora(QWidget* parent, platform::PrinterList& lista, const QString& atual)
{
    Tfrmbuscaimpressoras janela(lista.printers(), atual, parent);
    janela.exec();
    return janela.escolhida();
}

} // namespace kv::documents
