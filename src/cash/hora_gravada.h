#pragma once

#include <QTime>

namespace kv::cash {

// Times are kept in whole seconds, as the screens and the journals show them.
inline QTime segundos_inteiros(const QTime& time)
{
    return QTime(time.hour(), time.minute(), time.second());
}

} // namespace kv::cash
