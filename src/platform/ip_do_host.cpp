#include "platform/ip_do_host.h"

#include <QSysInfo>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

namespace kv::platform {

QString ip_do_host(const QString& host)
{
    const QString name = host.trimmed().isEmpty() ? QSysInfo::machineHostName() : host.trimmed();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.toUtf8().constData(), nullptr, &hints, &found) != 0 || !found)
        return {};
    const quint32 address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return QString::asprintf("%d.%d.%d.%d", int(address >> 24), int((address >> 16) & 0xff),
                             int((address >> 8) & 0xff), int(address & 0xff));
}

} // namespace kv::platform
