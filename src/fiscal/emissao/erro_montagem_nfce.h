#pragma once

#include <QString>

#include <stdexcept>

namespace kv::fiscal {

// A sale that cannot become an NFC-e as the shop's data stand (no such sale,
// an unknown city, a setting out of range): the message is for the operator.
class ErroMontagemNfce : public std::runtime_error {
public:
    explicit ErroMontagemNfce(const QString& motivo) : std::runtime_error(motivo.toStdString()) {}
    QString motivo() const { return QString::fromUtf8(what()); }
};

}  // namespace kv::fiscal
