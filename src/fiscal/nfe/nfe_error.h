#pragma once

#include <QString>

#include <stdexcept>

namespace kv::fiscal {

// A document that cannot be built, signed or checked; the text is meant for
// the operator and never holds a secret.
class NfeError : public std::runtime_error {
public:
    explicit NfeError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

}  // namespace kv::fiscal
