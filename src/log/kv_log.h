#pragma once

#include "platform/clock.h"
#include "platform/host_identity.h"

#include <QString>

namespace kv::app {

// The terminal's daily log: one line per operator event in
// dez_log/KV_log_<yyyymmdd>.txt under the terminal folder, read by people at
// the shop, so plain UTF-8 with "\n" line ends.
class KvLog {
public:
    // The clock and the host must outlive the log.
    KvLog(QString terminal_folder, const platform::Clock& clock, const platform::HostIdentity& host);

    // The operator named at the end of every line (`quemfez`, `nomequemfez`).
    void set_operador(int quemfez, const QString& nomequemfez);

    // Appends "K.V. dd-mm-yyyy hh:mm:ss:<computer>:<text>:<quemfez> <nomequemfez>".
    // False when the file cannot be written; the event that called it goes on.
    bool gravar_log(const QString& texto) const;

    QString arquivo_do_dia() const;

private:
    QString arquivo_de(const QDate& dia) const;

    QString folder_;
    const platform::Clock& clock_;
    const platform::HostIdentity& host_;
    int quemfez_ = 0;
    QString nomequemfez_;
};

} // namespace kv::app
