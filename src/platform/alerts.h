#pragma once

#include <QString>

namespace kv::platform {

// Messages and yes/no questions put to the operator. Screens and services
// speak through this so that they run headless in tests; the windows
// Tfrmalerta (two lines) and Tfrmalerta2 (with a detail text) answer in the
// program.
class Alerts {
public:
    virtual ~Alerts() = default;

    // Most alerts are preceded by a beep; the caller asks for it, as not all are.
    void beep() { do_beep(); }

    // Enter or Esc closes it.
    void message(const QString& text, const QString& line2 = default_line2()) { showMessage(text, line2); }
    // Enter answers yes, Esc no; true only for yes.
    bool ask(const QString& text, const QString& line2 = default_line2()) { return ask_question(text, line2); }
    // The same, with a multi-line detail (engine and tax authority messages).
    void message_detail(const QString& text, const QString& detail) { show_message_detail(text, detail); }
    bool ask_detail(const QString& text, const QString& detail) { return ask_question_detail(text, detail); }

    static QString default_line2() { return QStringLiteral("* * *"); }

protected:
    virtual void do_beep() = 0;
    virtual void showMessage(const QString& text, const QString& line2) = 0;
    virtual bool ask_question(const QString& text, const QString& line2) = 0;
    virtual void show_message_detail(const QString& text, const QString& detail) = 0;
    virtual bool ask_question_detail(const QString& text, const QString& detail) = 0;
};

} // namespace kv::platform
