#pragma once

namespace kv::platform {

// The short sound that comes before most alerts and refusals at the counter.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

} // namespace kv::platform
