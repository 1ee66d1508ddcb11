#pragma once
// `confignf`.`PAYER_Senha`, the gateway client's password: kept in a file of
// the terminal's folder that only its owner may read, never in the shared
// table nor in the log. A value found in the table (set there by hand, or
// left from before) replaces the file's on first use and leaves the table.

#include "data/connection.h"

#include <QString>

namespace kv::payments {

class SenhaPayer {
public:
    SenhaPayer(data::Connection& shared, QString pasta_terminal)
        : shared_(shared), arquivo_(std::move(pasta_terminal) + QStringLiteral("/PAYER_Senha")) {}

    // Empty when none was ever set.
    QString senha();
    // False when the file could not be written.
    bool gravar(const QString& senha);
    const QString& arquivo() const { return arquivo_; }

private:
    data::Connection& shared_;
    QString arquivo_;
};

} // namespace kv::payments
