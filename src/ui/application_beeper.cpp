/*
 * Implements the platform beeper by sounding the desktop's bell through QApplication.
 */
#include "ui/application_beeper.h"

#include <QApplication>

namespace kv::app {

void ApplicationBeeper::beep()
{
    QApplication::beep();
}

} // namespace kv::app
