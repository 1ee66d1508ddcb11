#pragma once
// The command line of kv-admin: reads the arguments, runs one command,
// prints what happened. The work itself lives in the other files.

#include <QStringList>
#include <QTextStream>

namespace kv::admin {

// Arguments without the program name. Returns the process exit code:
// 0 done, 1 failed (the reason on `err`), 2 wrong usage.
int run_command(const QStringList& arguments, QTextStream& out, QTextStream& err);

QString usage_text();

} // namespace kv::admin
