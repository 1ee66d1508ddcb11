#pragma once

#include "platform/raw_printer.h"

namespace kv::platform {

// The route follows the printer name's form: "socket://host[:port]" is a
// network printer's raw port (9100 when none is given), a name starting with
// "/" a device or file written directly, any other name a CUPS queue.
class SystemRawPrinter final : public RawPrinter {
public:
    static constexpr quint16 kDefaultPort = 9100;

    void print(const RawJob& job) override;
};

} // namespace kv::platform
