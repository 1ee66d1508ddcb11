#pragma once
// Where the official schemas shipped with the programs are found.

#include <QString>

namespace kv::fiscal {

// The schema folder installed with the programs: <prefix>/share/voridu/schemas/nfe
// beside <prefix>/bin. The build tree lays out bin/ and share/ the same way,
// so a program finds its schemas wherever it runs from.
QString installed_schema_dir();

// The folder the fiscal configuration names when it names one that exists,
// otherwise the installed schemas.
QString schema_dir(const QString& configured);

} // namespace kv::fiscal
