#pragma once
// A lookup may wait long for its peer (up to 40 s for an address). It runs
// on a worker thread while a small modal window says what is being asked:
// the screens keep painting and nothing else can be typed meanwhile.

#include <QString>

#include <functional>

class QWidget;

namespace kv::remote {

// Runs `trabalho` on a worker thread and returns once it ended, rethrowing
// what it threw. `trabalho` must touch no window and no database connection
// of this thread.
void esperar_consulta(QWidget* parent, const QString& texto, const std::function<void()>& trabalho);

} // namespace kv::remote
