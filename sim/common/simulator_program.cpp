/*
 * parse_number rejects trailing text and, through the exceptions stoi throws, non-numbers and
 * values out of range. StopSignals blocks SIGINT and SIGTERM so that sigwait in wait() takes them.
 */
#include "sim/common/simulator_program.h"

#include <pthread.h>

#include <stdexcept>

namespace kv::sim {

bool parse_number(const std::string& text, int& value)
{
    try {
        size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

StopSignals::StopSignals()
{
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

void StopSignals::wait()
{
    int received = 0;
    sigwait(&signals_, &received);
}

} // namespace kv::sim
