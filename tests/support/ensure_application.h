#pragma once
// Windows, fonts and pictures need the one QApplication of a test program;
// the first caller makes it, the rest find it.

namespace kv::test {

void ensure_application();

} // namespace kv::test
