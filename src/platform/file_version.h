#pragma once

#include <QString>

namespace kv::platform {

// The program's version as its window caption shows it: "%d.%d.%d.%d"
// (major, minor, release, build), from the version the build was made with.
QString file_version();

} // namespace kv::platform
