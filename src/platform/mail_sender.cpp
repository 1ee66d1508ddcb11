#include "platform/mail_sender.h"

#include <QRegularExpression>

namespace kv::platform {

bool is_mail_address(const QString& address)
{
    static const QRegularExpression shape(QStringLiteral(R"(^[^@\s<>()\[\],;:"\\]+@[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$)"));
    return address.size() <= 254 && shape.match(address).hasMatch();
}

QStringList split_mail_addresses(const QString& field)
{
    QStringList addresses;
    for (const QString& part : field.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        if (const QString address = part.trimmed(); !address.isEmpty())
            addresses += address;
    return addresses;
}

} // namespace kv::platform
