/*
 * Gives window tests the test program's QApplication and a way to act on a modal window opened
 * with exec().
 */
#include "tests/ui/window_test.h"

#include "support/ensure_application.h"

#include <QTest>
#include <QTimer>

namespace kv::app::test {

void WindowTest::SetUpTestSuite()
{
    kv::test::ensure_application();
}

void on_next_modal(Qt::Key key, std::function<void(QWidget*)> look)
{
    // A zero-delay timer fires on the next event-loop pass. That pass happens inside exec() of the
    // window the caller opens next.
    QTimer::singleShot(0, [key, look = std::move(look)] {
        QWidget* janela = QApplication::activeModalWidget();
        ASSERT_NE(janela, nullptr) << "no modal window open";
        if (look)
            look(janela);
        QTest::keyClick(janela->focusWidget() ? janela->focusWidget() : janela, key);
    });
}

} // namespace kv::app::test
