#pragma once
// Screens that open modal windows of their own are driven by acting on each
// window as it opens.

#include <QString>

#include <functional>

class QWidget;

namespace kv::test {

// Runs `acao` on the next modal window named `nome` once it is on screen;
// a window that never comes within 5 s fails the test.
void quando_abrir(const QString& nome, std::function<void(QWidget*)> acao);

} // namespace kv::test
