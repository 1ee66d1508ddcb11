#pragma once
// Signs of life during long work, the way command-line tools show them: on a
// terminal a bar redrawn in place with the count, the rate and the time left;
// into a file or a pipe a plain line at each tenth of the work, so that logs
// stay short and readable.

#include <QString>
#include <QTextStream>

#include <chrono>
#include <functional>

namespace kv::admin {

class ProgressReporter {
public:
    enum class Form {
        Bar,    // a terminal: one line redrawn with '\r'
        Lines,  // a file or a pipe: a line per tenth
        None,   // nothing at all
    };
    using Clock = std::function<std::chrono::milliseconds()>;

    // Bar when standard error is a terminal, Lines otherwise.
    static Form form_for_standard_error();
    static Clock steady_clock();
    // For callers that want no report (tests, benchmarks).
    static ProgressReporter& silent();

    ProgressReporter(QTextStream& stream, Form form, Clock clock = steady_clock());

    // A new piece of work of `total` units (rows, products...).
    void start(const QString& caption, qint64 total);
    void advance(qint64 units = 1);
    // Shows the end (with the time it took) and closes the line.
    void finish();

private:
    std::chrono::milliseconds elapsed() const;
    void draw_bar();
    void write_line(int tenth);

    QTextStream& stream_;
    Form form_;
    Clock clock_;
    QString caption_;
    qint64 total_ = 0;
    qint64 done_ = 0;
    std::chrono::milliseconds started_{0};
    std::chrono::milliseconds last_drawn_{0};
    int tenths_written_ = 0;
    qint64 last_line_done_ = -1;
    qsizetype bar_width_ = 0;  // length of the last bar, to blank what a shorter one leaves
};

} // namespace kv::admin
