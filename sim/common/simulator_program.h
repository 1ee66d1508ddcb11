#pragma once
// The command line and the life of a simulator's executable.

#include <csignal>
#include <string>

namespace kv::sim {

// A whole decimal number, nothing else in the text.
bool parse_number(const std::string& text, int& value);

// Blocks SIGINT and SIGTERM before any server thread starts (the threads
// inherit the mask), so that wait() receives them in the main thread.
class StopSignals {
public:
    StopSignals();
    void wait();

private:
    sigset_t signals_;
};

} // namespace kv::sim
