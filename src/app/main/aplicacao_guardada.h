#pragma once
// The terminal's application object. Every event reaches the windows
// through it, so it is the last guard: an error a window did not guard
// itself is shown like any other, and the terminal keeps running instead of
// ending in the middle of a sale.

#include "platform/alerts.h"

#include <QApplication>

namespace kv::app {

class AplicacaoGuardada final : public QApplication {
public:
    AplicacaoGuardada(int& argc, char** argv) : QApplication(argc, argv) {}

    // Where errors are shown; none before the alerts exist or once they are
    // gone, when an error ends the program as it would without the guard.
    void mostrar_erros_em(platform::Alerts* alerts) { alerts_ = alerts; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    platform::Alerts* alerts_ = nullptr;
};

} // namespace kv::app
