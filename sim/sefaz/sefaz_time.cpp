#include "sim/sefaz/sefaz_time.h"

#include <cstdio>

namespace kv::sim {

std::string format_brasilia(Clock::time_point when)
{
    using namespace std::chrono;
    const auto local = floor<seconds>(when) - hours(3);
    const auto day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss time(local - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02lld-03:00", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    return text;
}

std::optional<Clock::time_point> parse_date_time_utc(const std::string& text)
{
    using namespace std::chrono;
    int y, mo, d, h, mi, s, oh, om;
    char sign;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &sign, &oh, &om,
                    &consumed) != 9
        || consumed != static_cast<int>(text.size()) || (sign != '+' && sign != '-'))
        return std::nullopt;
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (!date.ok() || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    const auto offset = hours(oh) + minutes(om);
    const auto local = sys_days(date) + hours(h) + minutes(mi) + seconds(s);
    return sign == '-' ? local + offset : local - offset;
}

}  // namespace kv::sim
