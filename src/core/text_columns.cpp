/*
 * Pads, cuts and centres text in fixed-width columns. fit_width shrinks an over-long line by
 * removing blanks, found by longest_blank_run, before it cuts the end.
 */
#include "core/text_columns.h"

namespace kv::core {

QString left_column(const QString& text, int width)
{
    return text.leftJustified(width, u' ', true);
}

QString right_column(const QString& text, int width)
{
    return text.size() > width ? text.right(width) : text.rightJustified(width, u' ');
}

QString centred(const QString& text, int width)
{
    const QString blanks(width, u' ');
    const QString padded = blanks + text + blanks;
    // For "ABC" in 10, the padded text is 23 long, so the slice starts at (23-10)/2 = 6: four
    // blanks, ABC, three blanks.
    return padded.mid((padded.size() - width) / 2, width);
}

namespace {

// Where the longest run of two or more blanks starts and how long it is;
// the first of equal runs wins.
std::pair<qsizetype, qsizetype> longest_blank_run(const QString& line)
{
    qsizetype best_at = -1;
    // Starting at 1 means a single blank never wins. at stays -1 unless some run holds two or more
    // blanks, which is fit_width's signal to stop.
    qsizetype best_length = 1;
    for (qsizetype i = 0; i < line.size();) {
        if (line[i] != u' ') {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < line.size() && line[j] == u' ')
            ++j;
        if (j - i > best_length) {
            best_at = i;
            best_length = j - i;
        }
        i = j;
    }
    return {best_at, best_length};
}

} // namespace

QString fit_width(const QString& line, int width)
{
    QString out = line;
    while (out.size() > width && out.endsWith(u' '))
        out.chop(1);
    while (out.size() > width) {
        const auto [at, length] = longest_blank_run(out);
        if (at < 0)
            break;
        out.remove(at, 1);
    }
    return out.left(width);
}

} // namespace kv::core
