/*
 * Checks the single-date window against a fake clock fixed at 14/03/2025. It covers the date the
 * window starts on, what Enter keeps from the text field or the calendar, and the day reached by
 * keys. It also checks the mark Esc writes, and the static helper that opens the window modally
 * and returns a date or nothing.
 */
#include "ui/frmselecionadata.h"
#include "platform/fake_clock.h"
#include "tests/ui/window_test.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace kv::app {
namespace {

class TfrmselecionadataTest : public test::WindowTest {
protected:
    platform::FakeClock clock{QDateTime(QDate(2025, 3, 14), QTime(9, 0))};
};

TEST_F(TfrmselecionadataTest, StartsAtTheCallersDateOrTodayWhenItIsNone)
{
    // An impossible day, an empty masked field and an empty string all fall back to the clock's
    // today.
    const struct {
        const char* inicial;
        const char* mostrada;
    } cases[] = {
        {"25/12/2024", "25/12/2024"},
        {"31/02/2025", "14/03/2025"},
        {"//", "14/03/2025"},
        {"", "14/03/2025"},
    };
    for (const auto& c : cases) {
        Tfrmselecionadata janela(QString::fromUtf8(c.inicial), clock);
        EXPECT_EQ(janela.texto(), QString::fromUtf8(c.mostrada)) << c.inicial;
        // The calendar's selection follows the text shown, parsed as dd/MM/yyyy.
        EXPECT_EQ(janela.findChild<QCalendarWidget*>()->selectedDate(), QDate::fromString(c.mostrada, "dd/MM/yyyy"));
    }
}

TEST_F(TfrmselecionadataTest, EnterKeepsATypedDateOrTakesTheCalendars)
{
    const struct {
        const char* digitado;
        const char* escolhida;
    } cases[] = {
        {"01042025", "01/04/2025"}, // whole and valid: kept
        {"3102", "14/03/2025"},     // unfinished: the calendar's day
        {"31022025", "14/03/2025"}, // no such day: the calendar's day
    };
    for (const auto& c : cases) {
        Tfrmselecionadata janela(QStringLiteral("14/03/2025"), clock);
        janela.show();
        auto* campo = janela.findChild<QLineEdit*>(QStringLiteral("edtdata"));
        // The field is emptied and the cursor put at its start, so the typed digits fill it from
        // the first position. The slashes are never typed.
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClick(campo, Qt::Key_Home);
        QTest::keyClicks(campo, QString::fromUtf8(c.digitado));
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_EQ(janela.result(), QDialog::Accepted) << c.digitado;
        EXPECT_EQ(janela.texto(), QString::fromUtf8(c.escolhida)) << c.digitado;
    }
}

TEST_F(TfrmselecionadataTest, DayChosenOnTheCalendarByKeyboard)
{
    Tfrmselecionadata janela(QStringLiteral("14/03/2025"), clock);
    janela.show();
    auto* dias = janela.findChild<QCalendarWidget*>()->findChild<QTableView*>();
    // The text follows the calendar at once, before Enter.
    QTest::keyClick(dias, Qt::Key_Right);
    EXPECT_EQ(janela.texto(), QStringLiteral("15/03/2025"));
    QTest::keyClick(dias, Qt::Key_Return);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(janela.texto(), QStringLiteral("15/03/2025"));
}

TEST_F(TfrmselecionadataTest, EscWritesTheNoDateMark)
{
    Tfrmselecionadata janela(QStringLiteral("25/12/2024"), clock);
    janela.show();
    QTest::keyClick(janela.findChild<QLineEdit*>(QStringLiteral("edtdata")), Qt::Key_Escape);
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    // Esc leaves neither the caller's date nor today, but this fixed text.
    EXPECT_EQ(janela.texto(), QStringLiteral("01/01/1800"));
}

TEST_F(TfrmselecionadataTest, HelperGivesTheDateOrNothing)
{
    // The key is queued before selecionar, which blocks while the window is open. The queued press
    // runs inside that window's event loop.
    test::on_next_modal(Qt::Key_Return);
    EXPECT_EQ(Tfrmselecionadata::selecionar(QStringLiteral("25/12/2024"), clock), QDate(2024, 12, 25));
    test::on_next_modal(Qt::Key_Escape);
    EXPECT_EQ(Tfrmselecionadata::selecionar(QStringLiteral("25/12/2024"), clock), std::nullopt);
}

} // namespace
} // namespace kv::app
