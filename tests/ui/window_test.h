#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

#include <functional>

namespace kv::app::test {

// Windows need the one QApplication of the test program, made on first use.
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
};

// Lets `look` see the next modal window once it is on screen, then presses
// `key` on it; for windows opened with exec().
void on_next_modal(Qt::Key key, std::function<void(QWidget*)> look = {});

} // namespace kv::app::test
