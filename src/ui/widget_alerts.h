#pragma once

#include "platform/alerts.h"
#include "platform/beeper.h"

class QWidget;

namespace kv::app {

// Alerts shown in the windows Tfrmalerta and Tfrmalerta2, modal over the
// window that is active when they are called.
class WidgetAlerts final : public platform::Alerts {
public:
    explicit WidgetAlerts(platform::Beeper& beeper) : beeper_(beeper) {}

protected:
    void do_beep() override;
    void showMessage(const QString& text, const QString& line2) override;
    bool ask_question(const QString& text, const QString& line2) override;
    void show_message_detail(const QString& text, const QString& detail) override;
    bool ask_question_detail(const QString& text, const QString& detail) override;

private:
    platform::Beeper& beeper_;
};

} // namespace kv::app
