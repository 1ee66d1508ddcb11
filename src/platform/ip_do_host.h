#pragma once

#include <QString>

namespace kv::platform {

// The first IPv4 address the system resolver gives for `host` ("%d.%d.%d.%d"),
// this computer's own name standing for an empty one; empty when the name
// does not resolve.
QString ip_do_host(const QString& host);

} // namespace kv::platform
