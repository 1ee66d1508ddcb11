/*
 * Picks one date with a calendar and a masked field kept in step. Choosing on the calendar
 * rewrites the field; typing a whole valid date moves the calendar, with its signals blocked.
 * accept falls back to the calendar's date when the field holds no valid date, and reject writes
 * the sem_data text. selecionar runs the dialog modally and parses the field.
 */
#include "ui/frmselecionadata.h"

#include "ui/date_field.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kv::app {

Tfrmselecionadata::Tfrmselecionadata(const QString& dataInicial, const platform::Clock& clock, QWidget* parent)
    : KeyboardDialog(parent), calendario(new QCalendarWidget(this)), edtdata(make_date_field("edtdata", this))
{
    setObjectName(QStringLiteral("frmselecionadata"));
    setWindowTitle(QStringLiteral("Seleção de data"));
    calendario->setObjectName(QStringLiteral("calendario"));
    calendario->setGridVisible(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendario);
    layout->addWidget(edtdata);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Ok")).row);

    const QDate inicial = date_from_text(dataInicial);
    // A starting text that is no valid date falls back to clock.today().
    edtdata->setText(date_text(inicial.isValid() ? inicial : clock.today()));
    // The calendar takes its date back from the field, so both start equal.
    calendario->setSelectedDate(date_from_text(edtdata->text()));

    connect(calendario, &QCalendarWidget::selectionChanged, this,
            [this] { edtdata->setText(date_text(calendario->selectedDate())); });
    connect(calendario, &QCalendarWidget::activated, this, &Tfrmselecionadata::accept);
    // textEdited fires only on the operator's typing, not on setText, so calendar-driven updates
    // do not loop back here.
    connect(edtdata, &QLineEdit::textEdited, this, &Tfrmselecionadata::mostrar_no_calendario);

    edtdata->setFocus();
    edtdata->selectAll();
}

QString Tfrmselecionadata::texto() const
{
    return edtdata->text();
}

void Tfrmselecionadata::mostrar_no_calendario(const QString& texto)
{
    const QDate digitada = date_from_text(texto);
    if (!digitada.isValid())
        return;
    // Blocks selectionChanged, which would otherwise rewrite the field the operator is typing in.
    const QSignalBlocker sem_eco(calendario);
    calendario->setSelectedDate(digitada);
}

void Tfrmselecionadata::accept()
{
    // For example, '31/02/2024' or a half-filled mask is replaced by the calendar's date before
    // closing.
    if (!date_from_text(edtdata->text()).isValid())
        edtdata->setText(date_text(calendario->selectedDate()));
    KeyboardDialog::accept();
}

void Tfrmselecionadata::reject()
{
    edtdata->setText(sem_data());
    KeyboardDialog::reject();
}

std::optional<QDate> Tfrmselecionadata::selecionar(const QString& dataInicial, const platform::Clock& clock,
                                                   QWidget* parent)
{
    Tfrmselecionadata frmselecionadata(dataInicial, clock, parent);
    if (frmselecionadata.exec() != QDialog::Accepted)
        return std::nullopt;
    // accept has just replaced an invalid field with the calendar's date, so this parses a date
    // the dialog itself wrote or checked.
    return date_from_text(frmselecionadata.texto());
}

} // namespace kv::app
