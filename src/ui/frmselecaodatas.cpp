/*
 * Lets the operator choose a period on a calendar. An event filter on the calendar's day table
 * records whether Shift was held on the last key or mouse event. selectionChanged then calls
 * selecionar, which either moves the anchor to the chosen day or stretches the period from the
 * anchor, caps its length and writes both ends to the read-only fields. mostrar_intervalo paints
 * the period on the page shown, and accept or reject sets definido_, which decides whether inicio
 * and fim return dates.
 */
#include "ui/frmselecaodatas.h"

#include "ui/date_field.h"

#include <QCalendarWidget>
#include <QFormLayout>
#include <QInputEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace kv::app {

Tfrmselecaodatas::Tfrmselecaodatas(const platform::Clock& clock, QWidget* parent)
    : KeyboardDialog(parent),
      calendario(new QCalendarWidget(this)),
      edtinicio(new QLineEdit(this)),
      edtfim(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmselecaodatas"));
    setWindowTitle(QStringLiteral("Seleção de datas"));
    calendario->setObjectName(QStringLiteral("calendario"));
    calendario->setGridVisible(true);
    edtinicio->setObjectName(QStringLiteral("edtinicio"));
    edtfim->setObjectName(QStringLiteral("edtfim"));
    edtinicio->setReadOnly(true);
    edtfim->setReadOnly(true);
    edtinicio->setFocusPolicy(Qt::NoFocus);
    edtfim->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendario);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Data início"), edtinicio);
    campos->addRow(QStringLiteral("Data fim"), edtfim);
    layout->addLayout(campos);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Ok")).row);

    // Whether Shift is held comes with the key or click that moves the
    // calendar, before the calendar reports the new day.
    auto* dias = calendario->findChild<QTableView*>();
    // Both the table and its viewport are watched: keys arrive at the table, mouse presses at the
    // viewport.
    dias->installEventFilter(this);
    dias->viewport()->installEventFilter(this);

    connect(calendario, &QCalendarWidget::selectionChanged, this,
            [this] { selecionar(calendario->selectedDate()); });
    // Turning to another month repaints the period for the new page.
    connect(calendario, &QCalendarWidget::currentPageChanged, this, &Tfrmselecaodatas::mostrar_intervalo);
    // Enter or a double click on a day accepts.
    connect(calendario, &QCalendarWidget::activated, this, &Tfrmselecaodatas::accept);

    calendario->setSelectedDate(clock.today());
    // Called directly as well, so the fields are filled even if setting the calendar emitted no
    // change; estendendo_ is still false, so the period is today alone.
    selecionar(clock.today());
    calendario->setFocus();
}

bool Tfrmselecaodatas::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // Set again on every input event, so a plain click or arrow after a Shift one starts a new
        // period.
        estendendo_ = static_cast<QInputEvent*>(event)->modifiers().testFlag(Qt::ShiftModifier);
        break;
    default:
        break;
    }
    return KeyboardDialog::eventFilter(watched, event);
}

void Tfrmselecaodatas::selecionar(const QDate& dia)
{
    // Without Shift, or before any anchor exists, the day becomes the anchor and the period is
    // that one day.
    if (!estendendo_ || !ancora_.isValid())
        ancora_ = dia;
    // The far end never lies more than the longest period away from the anchor.
    const qint64 distancia = std::clamp<qint64>(ancora_.daysTo(dia), -kMaiorIntervaloDias + 1, kMaiorIntervaloDias - 1);
    // For example, with a Shift click 30000 days after the anchor, the distance clamps to 19999,
    // so the far end lands 19999 days after the anchor, not on the clicked day.
    const QDate outraPonta = ancora_.addDays(distancia);
    // min and max order the two ends whichever side of the anchor the day lies.
    inicio_ = std::min(ancora_, outraPonta);
    fim_ = std::max(ancora_, outraPonta);
    edtinicio->setText(date_text(inicio_));
    edtfim->setText(date_text(fim_));
    mostrar_intervalo();
}

void Tfrmselecaodatas::mostrar_intervalo()
{
    // A null date clears every earlier highlight before painting.
    calendario->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat marcado;
    marcado.setBackground(palette().highlight());
    marcado.setForeground(palette().highlightedText());
    // Only the six weeks a page can show are painted, however long the period.
    const QDate primeiroDoMes(calendario->yearShown(), calendario->monthShown(), 1);
    // The window runs from 7 days before the 1st to 42 days after it; intersecting it with the
    // period caps the loop at 50 days, and a period off the page leaves de after ate, so nothing
    // is painted.
    const QDate de = std::max(inicio_, primeiroDoMes.addDays(-7));
    const QDate ate = std::min(fim_, primeiroDoMes.addDays(42));
    for (QDate dia = de; dia <= ate; dia = dia.addDays(1))
        calendario->setDateTextFormat(dia, marcado);
}

QString Tfrmselecaodatas::texto_inicio() const
{
    return edtinicio->text();
}

QString Tfrmselecaodatas::texto_fim() const
{
    return edtfim->text();
}

QDate Tfrmselecaodatas::inicio() const
{
    return definido_ ? inicio_ : QDate();
}

QDate Tfrmselecaodatas::fim() const
{
    return definido_ ? fim_ : QDate();
}

void Tfrmselecaodatas::accept()
{
    // Rewrites the fields from inicio_ and fim_ so they match what inicio and fim return.
    definido_ = true;
    edtinicio->setText(date_text(inicio_));
    edtfim->setText(date_text(fim_));
    KeyboardDialog::accept();
}

void Tfrmselecaodatas::reject()
{
    // Cleared fields and definido_ set to false tell the caller nothing was chosen.
    definido_ = false;
    edtinicio->clear();
    edtfim->clear();
    KeyboardDialog::reject();
}

} // namespace kv::app
