#include "platform/listening_socket.h"

#include <sys/socket.h>

namespace kv::platform {

void exclusive_listening_options(int socket)
{
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

} // namespace kv::platform
