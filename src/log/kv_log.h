#pragma once

#include "platform/clock.h"
#include "platform/host_identity.h"

#include <QString>

#include <functional>

namespace kv::app {

// The operator a log line names: whoever the last access check recorded.
struct QuemFez {
    int codigo = 0;
    QString nome;
};

// The terminal's daily log: one line per operator event in
// dez_log/KV_log_<yyyymmdd>.txt under the terminal folder, read by people at
// the shop, so plain UTF-8 with "\n" line ends.
class KvLog {
public:
    // The clock and the host must outlive the log.
    KvLog(QString terminal_folder, const platform::Clock& clock, const platform::HostIdentity& host);

    // Where the operator named at the end of every line (`quemfez`,
    // `nomequemfez`) comes from. It is asked at each line, so a supervisor
    // who authorised the operation is named, not the operator who logged
    // in; an empty source names no one.
    void set_operador(std::function<QuemFez()> quemfez);

    // Appends "K.V. dd-mm-yyyy hh:mm:ss:<computer>:<text>:<quemfez> <nomequemfez>".
    // False when the file cannot be written; the event that called it goes on.
    bool gravar_log(const QString& texto) const;

    QString arquivo_do_dia() const;

private:
    QString arquivo_de(const QDate& dia) const;

    QString folder_;
    const platform::Clock& clock_;
    const platform::HostIdentity& host_;
    std::function<QuemFez()> quemfez_;
};

} // namespace kv::app
