/*
 * Implements the platform alert hooks with two modal windows. Plain messages and questions go
 * through Tfrmalerta, and those with a detail go through Tfrmalerta2 under the default second
 * line. Each call blocks in exec() until the operator answers, and the message variants discard
 * that answer.
 */
#include "ui/widget_alerts.h"

#include "ui/frmalerta.h"
#include "ui/frmalerta2.h"

#include <QApplication>

namespace kv::app {

namespace {

bool show_alert(const QString& text, const QString& line2, bool pergunta)
{
    // Built on the stack and parented to whichever window is active at the call, so it lives only
    // for this call.
    Tfrmalerta frmalerta(QApplication::activeWindow());
    frmalerta.set_textos(text, line2);
    frmalerta.set_pergunta(pergunta);
    frmalerta.exec();
    return frmalerta.resposta();
}

bool show_alert_with_detail(const QString& text, const QString& detail, bool pergunta)
{
    Tfrmalerta2 frmalerta2(QApplication::activeWindow());
    frmalerta2.set_textos(text, platform::Alerts::default_line2());
    frmalerta2.set_detalhe(detail);
    frmalerta2.set_pergunta(pergunta);
    frmalerta2.exec();
    return frmalerta2.resposta();
}

} // namespace

void WidgetAlerts::do_beep()
{
    beeper_.beep();
}

void WidgetAlerts::showMessage(const QString& text, const QString& line2)
{
    show_alert(text, line2, false);
}

bool WidgetAlerts::ask_question(const QString& text, const QString& line2)
{
    return show_alert(text, line2, true);
}

void WidgetAlerts::show_message_detail(const QString& text, const QString& detail)
{
    show_alert_with_detail(text, detail, false);
}

bool WidgetAlerts::ask_question_detail(const QString& text, const QString& detail)
{
    return show_alert_with_detail(text, detail, true);
}

} // namespace kv::app
