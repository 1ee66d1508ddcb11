#include "platform/host_identity.h"

#include <QByteArray>
#include <QSysInfo>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace kv::platform {

QString computer_name_from_host(const QString& hostName)
{
    const QString firstLabel = hostName.trimmed().section(QLatin1Char('.'), 0, 0);
    return firstLabel.left(kComputerNameMaxLength).toUpper();
}

QString SystemHostIdentity::computer_name() const
{
    const QString configured = qEnvironmentVariable("KV_COMPUTER_NAME").trimmed();
    return computer_name_from_host(configured.isEmpty() ? QSysInfo::machineHostName() : configured);
}

QString SystemHostIdentity::ipv4_address() const
{
    QString found = QStringLiteral("127.0.0.1");
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return found;
    for (const ifaddrs* it = interfaces; it; it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
        const quint32 host = ntohl(address->sin_addr.s_addr);
        found = QString::asprintf("%d.%d.%d.%d", int(host >> 24), int((host >> 16) & 0xff),
                                  int((host >> 8) & 0xff), int(host & 0xff));
        break;
    }
    freeifaddrs(interfaces);
    return found;
}

} // namespace kv::platform
