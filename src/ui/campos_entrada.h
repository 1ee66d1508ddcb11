#pragma once
// Entry fields of the program's windows: texts, digits and money typed with
// the decimal comma.

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kv::app {

// A field that takes anything.
QLineEdit* campo_livre(const char* nome, QWidget* parent);
// Shown only; never takes the focus.
QLineEdit* campo_leitura(const char* nome, QWidget* parent);
// Text kept in capitals (or in small letters, for e-mail addresses); quotes
// cannot be typed, as the texts end up in the shop's tables.
QLineEdit* campo_texto(const char* nome, QWidget* parent, int tamanho = 0);
QLineEdit* campo_email(const char* nome, QWidget* parent, int tamanho = 0);
// Digits only.
QLineEdit* campo_digitos(const char* nome, QWidget* parent, int tamanho = 0);
// Money: digits and the comma (a typed point becomes a comma), shown in the
// money format when left.
QLineEdit* campo_valor(const char* nome, QWidget* parent, bool somenteLeitura = false);

// A button that shows its key and answers to the mouse, never taking the
// focus from the fields.
QPushButton* botao_tecla(const QString& texto, const char* nome, QWidget* parent);

// Widgets side by side on one row of a form.
QHBoxLayout* lado_a_lado(std::initializer_list<QWidget*> widgets);

double valor_campo(const QLineEdit* campo);
void mostrar_valor(QLineEdit* campo, double valor);
QString texto_valor(double valor);

} // namespace kv::app
