#pragma once

#include "platform/alerts.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace kv::platform {

// Alerts for headless runs: records every beep and text in order and answers
// questions from a script. A question with no scripted answer is a fault of
// the test; by default it stops the program with the question's text, and a
// test framework may install its own handler (the answer is then "no").
class ScriptedAlerts final : public Alerts {
public:
    enum class Kind { Beep, Message, Question, MessageDetail, QuestionDetail };

    struct Event {
        Kind kind;
        QString text;
        QString second; // line 2 or the detail
        bool answer = false; // questions only
        bool operator==(const Event&) const = default;
    };

    using UnscriptedHandler = std::function<void(const QString& question)>;

    ScriptedAlerts();

    void answer(std::initializer_list<bool> answers);
    void set_unscripted_handler(UnscriptedHandler handler) { unscripted_ = std::move(handler); }

    const QList<Event>& events() const { return events_; }
    // The texts shown or asked, in order, without beeps.
    QStringList texts() const;
    int beeps() const;
    int pending_answers() const { return int(answers_.size()); }
    void clear() { events_.clear(); }

protected:
    void do_beep() override;
    void showMessage(const QString& text, const QString& line2) override;
    bool ask_question(const QString& text, const QString& line2) override;
    void show_message_detail(const QString& text, const QString& detail) override;
    bool ask_question_detail(const QString& text, const QString& detail) override;

private:
    bool next_answer(Kind kind, const QString& text, const QString& second);

    QList<Event> events_;
    QQueue<bool> answers_;
    UnscriptedHandler unscripted_;
};

} // namespace kv::platform
