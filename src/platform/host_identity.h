#pragma once

#include <QString>

namespace kv::platform {

// How this terminal is told apart from the others sharing the shop's data:
// the computer name goes into every `terminal` column, the address into `serie`.
class HostIdentity {
public:
    virtual ~HostIdentity() = default;
    virtual QString computer_name() const = 0;
    virtual QString ipv4_address() const = 0;
};

// Computer names were read into a 16-character buffer: at most 15 characters,
// upper case as the operating system showed them.
inline constexpr int kComputerNameMaxLength = 15;

// The computer name made from a host name: the first label of the name (a
// computer name never holds a dot), cut to 15 characters and upper-cased.
QString computer_name_from_host(const QString& hostName);

// The identity of the machine the terminal runs on. The environment variable
// KV_COMPUTER_NAME, when set and not blank, takes the place of the host name
// (two terminals on one machine, or a machine whose host name is not the one
// the shop registered); it is shaped by the same rule.
class SystemHostIdentity final : public HostIdentity {
public:
    QString computer_name() const override;
    // The first IPv4 address of an interface that is up and not loopback,
    // "127.0.0.1" when there is none.
    QString ipv4_address() const override;
};

// A fixed identity for tests and demonstrations.
class FixedHostIdentity final : public HostIdentity {
public:
    FixedHostIdentity(QString computer_name, QString ipv4_address = QStringLiteral("127.0.0.1"))
        : computerName_(std::move(computer_name)), ipv4Address_(std::move(ipv4_address)) {}

    QString computer_name() const override { return computerName_; }
    QString ipv4_address() const override { return ipv4Address_; }

private:
    QString computerName_;
    QString ipv4Address_;
};

} // namespace kv::platform
