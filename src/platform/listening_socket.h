#pragma once

namespace kv::platform {

// The options of a listening socket of ours: the address is reusable at
// once after a restart, but no other program may listen on the same port
// beside us and take our connections.
void exclusive_listening_options(int socket);

} // namespace kv::platform
