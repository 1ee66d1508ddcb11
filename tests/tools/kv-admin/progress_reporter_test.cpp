#include "tools/kv-admin/admin/progress_reporter.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kv::admin {
namespace {

using std::chrono::milliseconds;

class Progress : public ::testing::Test {
protected:
    ProgressReporter reporter(ProgressReporter::Form form)
    {
        return ProgressReporter(stream, form, [this] { return now; });
    }
    QString text;
    QTextStream stream{&text};
    milliseconds now{1000};
};

TEST_F(Progress, ATerminalGetsOneBarRedrawnAFewTimesASecond)
{
    ProgressReporter progress = reporter(ProgressReporter::Form::Bar);
    progress.start("Produtos", 1000);
    for (int i = 0; i < 500; ++i) {
        now += milliseconds(2);  // 500 rows a second
        progress.advance();
    }
    const QString half = text;
    EXPECT_FALSE(half.contains(u'\n'));
    // One draw at the start and one each 200 ms of the second that passed.
    EXPECT_EQ(half.count(u'\r'), 1 + 5) << half.toStdString();
    EXPECT_TRUE(half.endsWith("\rProdutos [############............]  50%  500/1000  500/s  restam 0:01"))
        << half.toStdString();

    progress.advance(500);
    progress.finish();
    const QString end = text.mid(half.size());
    // Blanks pad the last bar to the length of the longer one it covers.
    EXPECT_EQ(end, "\rProdutos [########################] 100%  1000/1000  1000/s  em 0:01  \n")
        << end.toStdString();

    // Before the first unit there is no rate to tell the time left by.
    progress.start("Índice", 1);
    EXPECT_EQ(text.mid(half.size() + end.size()), "\rÍndice [........................]   0%  0/1");
}

TEST_F(Progress, AFileOrPipeGetsAPlainLinePerTenth)
{
    ProgressReporter progress = reporter(ProgressReporter::Form::Lines);
    progress.start("Produtos", 200);
    for (int i = 0; i < 200; ++i) {
        progress.advance();
        now += milliseconds(100);
    }
    progress.finish();
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 10) << text.toStdString();
    EXPECT_EQ(lines.front(), "Produtos: 10% (20 de 200), 0:02");
    EXPECT_EQ(lines.back(), "Produtos: 100% (200 de 200), 0:20");
    EXPECT_FALSE(text.contains(u'\r'));

    // A jump over several tenths writes one line; work that ends short says
    // how far it came.
    text.clear();
    progress.start("Linhas", 1000);
    progress.advance(350);
    progress.advance(10);
    progress.finish();
    EXPECT_EQ(text, "Linhas: 35% (350 de 1000), 0:00\nLinhas: 36% (360 de 1000), 0:00\n");
}

TEST_F(Progress, SilentWritesNothing)
{
    ProgressReporter progress = reporter(ProgressReporter::Form::None);
    progress.start("Produtos", 10);
    progress.advance(10);
    progress.finish();
    EXPECT_TRUE(text.isEmpty());
}

} // namespace
} // namespace kv::admin
