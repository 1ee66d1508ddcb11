#include "tests/ui/window_test.h"

#include <QTest>
#include <QTimer>

namespace kv::app::test {

void WindowTest::SetUpTestSuite()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "kv_windows_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

void on_next_modal(Qt::Key key, std::function<void(QWidget*)> look)
{
    QTimer::singleShot(0, [key, look = std::move(look)] {
        QWidget* janela = QApplication::activeModalWidget();
        ASSERT_NE(janela, nullptr) << "no modal window open";
        if (look)
            look(janela);
        QTest::keyClick(janela->focusWidget() ? janela->focusWidget() : janela, key);
    });
}

} // namespace kv::app::test
