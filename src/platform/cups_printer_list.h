#pragma once

#include "platform/printer_list.h"

namespace kv::platform {

// The queues of the CUPS server (CUPS_SERVER, else the system's), by name;
// empty when the server cannot be reached.
class CupsPrinterList final : public PrinterList {
public:
    QStringList printers() override;
};

} // namespace kv::platform
