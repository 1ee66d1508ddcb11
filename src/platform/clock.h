#pragma once

#include <QDate>
#include <QDateTime>

namespace kv::platform {

// The one source of the local date and time, so that tests can stop time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace kv::platform
