#pragma once

#include <QString>

namespace kv::closing {

// Syncs a folder itself, so that names made or removed in it (a journal, the
// pending-closing mark) survive a power cut. False when it could not be.
bool sincroniza_pasta(const QString& pasta);

} // namespace kv::closing
