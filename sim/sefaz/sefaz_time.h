#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace kv::sim {

using Clock = std::chrono::system_clock;

// Answers carry Brasília time (UTC-03:00), as the layouts' TDateTimeUTC.
std::string format_brasilia(Clock::time_point when);

// "YYYY-MM-DDThh:mm:ss±hh:mm"; nullopt for anything else.
std::optional<Clock::time_point> parse_date_time_utc(const std::string& text);

}  // namespace kv::sim
