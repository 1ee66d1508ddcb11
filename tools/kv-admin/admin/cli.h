#pragma once
// The command line of kv-admin: reads the arguments, runs one command,
// prints what happened. The work itself lives in the other files.

#include "tools/kv-admin/admin/console_input.h"

#include <QStringList>
#include <QTextStream>

namespace kv::admin {

// Arguments without the program name; secrets and answers come from `in`.
// Returns the process exit code: 0 done, 1 failed (the reason on `err`),
// 2 wrong usage.
int run_command(const QStringList& arguments, QTextStream& out, QTextStream& err, ConsoleInput& in);

QString usage_text();

} // namespace kv::admin
