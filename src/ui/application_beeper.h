#pragma once

#include "platform/beeper.h"

namespace kv::app {

// The desktop's own bell.
class ApplicationBeeper final : public platform::Beeper {
public:
    void beep() override;
};

} // namespace kv::app
