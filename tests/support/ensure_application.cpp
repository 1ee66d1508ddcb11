#include "support/ensure_application.h"

#include <QApplication>

namespace kv::test {

void ensure_application()
{
    if (QCoreApplication::instance())
        return;
    // QApplication keeps references to both for its whole life.
    static int argc = 1;
    static char name[] = "kv_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace kv::test
