#include "platform/cups_printer_list.h"

#include <cups/cups.h>

namespace kv::platform {

QStringList CupsPrinterList::printers()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList names;
    for (int i = 0; i < count; ++i)
        if (!dests[i].instance)
            names << QString::fromUtf8(dests[i].name);
    cupsFreeDests(count, dests);
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace kv::platform
