/*
 * Reports the progress of one piece of work at a time, in the Form chosen at construction. A bar
 * is redrawn in place with '\r', at most once per redrawInterval; plain lines are written as each
 * new tenth is crossed; None writes nothing. start resets the counters and the start time, advance
 * adds units and decides whether to write, and finish writes the closing state. Times come from
 * the injected Clock, so output can be driven by a fixed clock.
 */
#include "tools/kv-admin/admin/progress_reporter.h"

#include <unistd.h>

#include <algorithm>

namespace kv::admin {

namespace {

using std::chrono::milliseconds;

// A terminal redraws at most this often: more would only cost time.
constexpr milliseconds redrawInterval{200};
constexpr int barCells = 24;

QString duration(milliseconds time)
{
    // Rounds to the nearest second, so 1499 ms gives 1 and 1500 ms gives 2. Under an hour this
    // prints M:SS (75 s gives "1:15"); from an hour on it prints H:MM:SS (3725 s gives "1:02:05").
    const qint64 seconds = (time.count() + 500) / 1000;
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2").arg(seconds / 60 % 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (seconds < 3600)
        return minutesAndSeconds;
    return QStringLiteral("%1:%2").arg(seconds / 3600).arg(minutesAndSeconds.rightJustified(5, QLatin1Char('0')));
}

int percent_of(qint64 done, qint64 total)
{
    // A total of zero or less counts as complete. Done beyond the total is capped at 100.
    return total <= 0 ? 100 : int(std::min<qint64>(100, done * 100 / total));
}

} // namespace

ProgressReporter::Form ProgressReporter::form_for_standard_error()
{
    return isatty(STDERR_FILENO) ? Form::Bar : Form::Lines;
}

ProgressReporter::Clock ProgressReporter::steady_clock()
{
    return [] {
        return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    };
}

ProgressReporter& ProgressReporter::silent()
{
    // The stream has no device, but with Form::None start, advance and finish all return before
    // writing.
    static QTextStream nowhere;
    static ProgressReporter reporter(nowhere, Form::None);
    return reporter;
}

ProgressReporter::ProgressReporter(QTextStream& stream, Form form, Clock clock)
    : stream_(stream)
    , form_(form)
    , clock_(std::move(clock))
{
}

void ProgressReporter::start(const QString& caption, qint64 total)
{
    // Every counter is reset so one reporter can serve successive pieces of work. With None the
    // clock is never read.
    caption_ = caption;
    total_ = total;
    done_ = 0;
    tenths_written_ = 0;
    last_line_done_ = -1;
    bar_width_ = 0;
    if (form_ == Form::None)
        return;
    started_ = clock_();
    if (form_ == Form::Bar)
        draw_bar();
}

void ProgressReporter::advance(qint64 units)
{
    done_ += units;
    if (form_ == Form::Lines && total_ > 0) {
        // The tenth is capped at 10. With total 200, done 45 gives tenth 2, so a line is written
        // only when 20%, 30% and so on are first reached. A jump across several tenths writes just
        // one line.
        const int tenth = int(std::min<qint64>(10, done_ * 10 / total_));
        if (tenth > tenths_written_)
            write_line(tenth);
    } else if (form_ == Form::Bar && clock_() - last_drawn_ >= redrawInterval) {
        draw_bar();
    }
}

void ProgressReporter::finish()
{
    if (form_ == Form::Bar) {
        draw_bar();
        stream_ << '\n';
        stream_.flush();
    } else if (form_ == Form::Lines && done_ != last_line_done_) {
        // Only writes when units were added since the last line, so work ending exactly on a tenth
        // is not reported twice.
        write_line(tenths_written_);
    }
}

milliseconds ProgressReporter::elapsed() const
{
    return clock_() - started_;
}

void ProgressReporter::draw_bar()
{
    const milliseconds time = elapsed();
    const int percent = percent_of(done_, total_);
    // For example, 50% fills 12 of the 24 cells.
    const int filled = percent * barCells / 100;
    QString line = QStringLiteral("%1 [%2%3] %4%  %5/%6")
                       .arg(caption_, QString(filled, QLatin1Char('#')), QString(barCells - filled, QLatin1Char('.')))
                       .arg(percent, 3)
                       .arg(done_)
                       .arg(total_);
    if (time.count() > 0 && done_ > 0) {
        const double perSecond = double(done_) * 1000.0 / double(time.count());
        line += QStringLiteral("  %1/s").arg(qint64(perSecond));
        // Once done reaches the total, this shows the time taken; before that, it estimates the
        // time left from the average rate. For example, 300 of 1000 in 6 s is 50/s, which leaves
        // 700/50 = 14 s.
        if (done_ >= total_)
            line += QStringLiteral("  em %1").arg(duration(time));
        else
            line += QStringLiteral("  restam %1").arg(duration(milliseconds(qint64(double(total_ - done_) / perSecond * 1000.0))));
    }
    const qsizetype width = line.size();
    // '\r' only returns to the line start, so spaces are needed to blank the tail of a longer
    // previous bar.
    if (width < bar_width_)
        line += QString(bar_width_ - width, QLatin1Char(' '));
    bar_width_ = width;
    stream_ << '\r' << line;
    stream_.flush();
    last_drawn_ = clock_();
}

void ProgressReporter::write_line(int tenth)
{
    tenths_written_ = tenth;
    last_line_done_ = done_;
    stream_ << QStringLiteral("%1: %2% (%3 de %4), %5\n")
                   .arg(caption_)
                   .arg(percent_of(done_, total_))
                   .arg(done_)
                   .arg(total_)
                   .arg(duration(elapsed()));
    stream_.flush();
}

} // namespace kv::admin
