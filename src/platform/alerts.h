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
    void beep() { doBeep(); }

    // Enter or Esc closes it.
    void message(const QString& text, const QString& line2 = defaultLine2()) { showMessage(text, line2); }
    // Enter answers yes, Esc no; true only for yes.
    bool ask(const QString& text, const QString& line2 = defaultLine2()) { return askQuestion(text, line2); }
    // The same, with a multi-line detail (engine and tax authority messages).
    void messageDetail(const QString& text, const QString& detail) { showMessageDetail(text, detail); }
    bool askDetail(const QString& text, const QString& detail) { return askQuestionDetail(text, detail); }

    static QString defaultLine2() { return QStringLiteral("* * *"); }

protected:
    virtual void doBeep() = 0;
    virtual void showMessage(const QString& text, const QString& line2) = 0;
    virtual bool askQuestion(const QString& text, const QString& line2) = 0;
    virtual void showMessageDetail(const QString& text, const QString& detail) = 0;
    virtual bool askQuestionDetail(const QString& text, const QString& detail) = 0;
};

} // namespace kv::platform
