#pragma once

#include "platform/clock.h"

#include <utility>

namespace kv::platform {

// A clock that shows whatever the test sets and moves only when told.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start) : current_(std::move(start)) {}

    QDateTime now() const override { return current_; }
    void set(const QDateTime& moment) { current_ = moment; }
    void advance_seconds(qint64 seconds) { current_ = current_.addSecs(seconds); }

private:
    QDateTime current_;
};

} // namespace kv::platform
