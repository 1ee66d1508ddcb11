#pragma once

class QKeyEvent;
class QLineEdit;

namespace kv::sale {

// The "Procurar por" field of the search windows, fed by the keys typed on
// their lists: a printable character is appended upper-cased, Backspace
// takes the last one off, F12 clears it. True when the key was one of these.
bool digitar_na_procura(QLineEdit& procura, const QKeyEvent& tecla);

} // namespace kv::sale
