/*
 * Zero-pads by prefixing width zeros and keeping the last width characters, so a longer number
 * loses its leading digits.
 */
#include "core/zero_fill.h"

namespace kv::core {

QString zero_fill(qint64 number, int width)
{
    return (QString(width, u'0') + QString::number(number)).right(width);
}

QString zeros(qint64 number)
{
    return zero_fill(number, 9);
}

} // namespace kv::core
