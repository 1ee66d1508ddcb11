/*
 * Drives the period window by keys and clicks on its calendar's day grid, and checks the start,
 * end, result and both text fields. The fake clock makes 14/03/2025 today, so that day is selected
 * and is the anchor when each test begins. A move without Shift makes the day reached a one-day
 * period and the new anchor. With Shift the period runs from the anchor to the day reached, in
 * either direction.
 */
#include "ui/frmselecaodatas.h"
#include "platform/fake_clock.h"
#include "tests/ui/window_test.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace kv::app {
namespace {

class TfrmselecaodatasTest : public test::WindowTest {
protected:
    // Showing the window lets key events reach it. The day grid is the calendar's own table view,
    // where the tests send their keys and clicks.
    void SetUp() override
    {
        janela.show();
        calendario = janela.findChild<QCalendarWidget*>();
        dias = calendario->findChild<QTableView*>();
    }

    QString campo(const char* nome) const { return janela.findChild<QLineEdit*>(QLatin1String(nome))->text(); }

    // Members are built in declaration order, so the clock exists before janela is constructed
    // from it.
    platform::FakeClock clock{QDateTime(QDate(2025, 3, 14), QTime(9, 0))};
    Tfrmselecaodatas janela{clock};
    QCalendarWidget* calendario = nullptr;
    QTableView* dias = nullptr;
};

TEST_F(TfrmselecaodatasTest, ShiftStretchesThePeriodAndEnterDefinesIt)
{
    QTest::keyClick(dias, Qt::Key_Left);                    // 13/03 alone
    QTest::keyClick(dias, Qt::Key_Down, Qt::ShiftModifier);  // to 20/03
    QTest::keyClick(dias, Qt::Key_Right, Qt::ShiftModifier); // to 21/03
    QTest::keyClick(dias, Qt::Key_Return);

    // Return accepts the dialog and also keeps the period, so definido is true and the fields show
    // both dates as dd/MM/yyyy.
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_TRUE(janela.definido());
    EXPECT_EQ(janela.inicio(), QDate(2025, 3, 13));
    EXPECT_EQ(janela.fim(), QDate(2025, 3, 21));
    EXPECT_EQ(campo("edtinicio"), QStringLiteral("13/03/2025"));
    EXPECT_EQ(campo("edtfim"), QStringLiteral("21/03/2025"));
}

TEST_F(TfrmselecaodatasTest, PeriodBackwardsFromTheAnchorAndANewStartWithoutShift)
{
    // Shift+Up goes back a week, so the anchor 14/03 becomes the end of the period rather than its
    // start.
    QTest::keyClick(dias, Qt::Key_Up, Qt::ShiftModifier); // 07/03 to 14/03
    EXPECT_EQ(campo("edtinicio"), QStringLiteral("07/03/2025"));
    EXPECT_EQ(campo("edtfim"), QStringLiteral("14/03/2025"));

    QTest::keyClick(dias, Qt::Key_Left); // 06/03 alone
    EXPECT_EQ(campo("edtinicio"), QStringLiteral("06/03/2025"));
    EXPECT_EQ(campo("edtfim"), QStringLiteral("06/03/2025"));
}

TEST_F(TfrmselecaodatasTest, ShiftClickStretchesThePeriodToTheDayClicked)
{
    // Day 20 of the month shown lies in the middle rows of the grid, never
    // among the days of the months around it.
    QModelIndex dia20;
    // The outer condition stops the search once the cell is found.
    for (int row = 2; row <= 5 && !dia20.isValid(); ++row)
        for (int column = 0; column < dias->model()->columnCount(); ++column)
            if (dias->model()->index(row, column).data().toString() == QStringLiteral("20"))
                dia20 = dias->model()->index(row, column);
    ASSERT_TRUE(dia20.isValid());

    // Mouse events go to the viewport, at the cell's centre. Shift keeps the anchor 14/03 as the
    // start.
    QTest::mouseClick(dias->viewport(), Qt::LeftButton, Qt::ShiftModifier, dias->visualRect(dia20).center());
    EXPECT_EQ(campo("edtinicio"), QStringLiteral("14/03/2025"));
    EXPECT_EQ(campo("edtfim"), QStringLiteral("20/03/2025"));
}

TEST_F(TfrmselecaodatasTest, PeriodNeverExceedsTwentyThousandDays)
{
    // The maximum date is raised so the calendar can reach 2150, more than 45,000 days after the
    // anchor. The test expects the end to be clamped.
    calendario->setMaximumDate(QDate(2200, 1, 1));
    QTest::keyClick(dias, Qt::Key_Right, Qt::ShiftModifier);
    calendario->setSelectedDate(QDate(2150, 1, 1));
    QTest::keyClick(dias, Qt::Key_Return);

    EXPECT_EQ(janela.inicio(), QDate(2025, 3, 14));
    // The +1 counts both ends: a period from 14/03 to 14/03 is one day long.
    EXPECT_EQ(janela.inicio().daysTo(janela.fim()) + 1, Tfrmselecaodatas::kMaiorIntervaloDias);
}

TEST_F(TfrmselecaodatasTest, EscClearsTheFieldsAndDefinido)
{
    QTest::keyClick(dias, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(dias, Qt::Key_Escape);

    EXPECT_EQ(janela.result(), QDialog::Rejected);
    EXPECT_FALSE(janela.definido());
    EXPECT_FALSE(janela.inicio().isValid());
    EXPECT_TRUE(campo("edtinicio").isEmpty());
    EXPECT_TRUE(campo("edtfim").isEmpty());
}

} // namespace
} // namespace kv::app
