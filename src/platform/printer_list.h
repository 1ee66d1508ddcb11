#pragma once

#include <QStringList>

namespace kv::platform {

// The printers installed on this computer, for the operator to choose from.
class PrinterList {
public:
    virtual ~PrinterList() = default;
    virtual QStringList printers() = 0;
};

} // namespace kv::platform
