#include "platform/scripted_alerts.h"

#include <QtGlobal>

#include <algorithm>

namespace kv::platform {

ScriptedAlerts::ScriptedAlerts()
    : unscripted_([](const QString& question) {
          qFatal("Question with no scripted answer: %s", qUtf8Printable(question));
      })
{
}

void ScriptedAlerts::answer(std::initializer_list<bool> answers)
{
    for (bool value : answers)
        answers_.enqueue(value);
}

QStringList ScriptedAlerts::texts() const
{
    QStringList shown;
    for (const Event& event : events_)
        if (event.kind != Kind::Beep)
            shown << event.text;
    return shown;
}

int ScriptedAlerts::beeps() const
{
    return int(std::count_if(events_.begin(), events_.end(),
                             [](const Event& event) { return event.kind == Kind::Beep; }));
}

void ScriptedAlerts::do_beep()
{
    events_.append({Kind::Beep, {}, {}});
}

void ScriptedAlerts::showMessage(const QString& text, const QString& line2)
{
    events_.append({Kind::Message, text, line2});
}

bool ScriptedAlerts::ask_question(const QString& text, const QString& line2)
{
    return next_answer(Kind::Question, text, line2);
}

void ScriptedAlerts::show_message_detail(const QString& text, const QString& detail)
{
    events_.append({Kind::MessageDetail, text, detail});
}

bool ScriptedAlerts::ask_question_detail(const QString& text, const QString& detail)
{
    return next_answer(Kind::QuestionDetail, text, detail);
}

bool ScriptedAlerts::next_answer(Kind kind, const QString& text, const QString& second)
{
    bool value = false;
    if (answers_.isEmpty())
        unscripted_(text);
    else
        value = answers_.dequeue();
    events_.append({kind, text, second, value});
    return value;
}

} // namespace kv::platform
