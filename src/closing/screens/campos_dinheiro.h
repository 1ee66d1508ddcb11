#pragma once
// Entry fields of the payment windows: money typed with the decimal comma.

class QLineEdit;
class QWidget;

namespace kv::closing {

// An entry field named for the screen; read-only fields never take the focus.
QLineEdit* campo(const char* nome, QWidget* parent, bool somenteLeitura = false);
// A money field: digits, backspace and the comma; a typed point becomes a
// comma; reformatted in the money format when it loses the focus.
QLineEdit* campo_dinheiro(const char* nome, QWidget* parent, bool somenteLeitura = false);
// A code field: digits only.
QLineEdit* campo_codigo(const char* nome, QWidget* parent);

double valor_de(const QLineEdit* campo);
void mostra_valor(QLineEdit* campo, double valor);

} // namespace kv::closing
