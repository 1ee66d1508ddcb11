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

// A terminal's schemas: its folder's "Schemas" subfolder when the shop put
// newer schemas there, otherwise the installed ones.
QString terminal_schema_dir(const QString& terminal_folder);

} // namespace kv::fiscal
