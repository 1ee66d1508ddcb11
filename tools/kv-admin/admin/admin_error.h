#pragma once

#include <QString>

#include <stdexcept>

namespace kv::admin {

// A condition the administrator must fix; the message says what and how.
class AdminError : public std::runtime_error {
public:
    explicit AdminError(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace kv::admin
