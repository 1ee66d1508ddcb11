/*
 * Builds named QLineEdit fields for forms, and buttons and rows to place beside them. Restricted
 * fields pair a regular-expression validator with an optional length limit. Case and decimal-point
 * rewrites are hooked to textEdited. Money fields read their value through core::valor_texto and
 * show it again in the 2-decimal format whenever editing finishes.
 */
#include "ui/campos_entrada.h"

#include "core/numbers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace kv::app {

namespace {

QLineEdit* campo_restrito(const char* nome, QWidget* parent, const QString& permitido, int tamanho)
{
    // The validator is parented to the field, which then owns it; a tamanho of 0 or less sets no
    // length limit.
    QLineEdit* edit = campo_livre(nome, parent);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(permitido), edit));
    if (tamanho > 0)
        edit->setMaxLength(tamanho);
    return edit;
}

// Rewrites what was typed without moving the cursor.
template <typename Regra>
void reescrever(QLineEdit* edit, Regra regra)
{
    // textEdited fires only for the user's edits, not for setText, so writing the rewritten text
    // does not trigger the rule again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, regra](const QString& texto) {
        const QString novo = regra(texto);
        if (novo == texto)
            return;
        // setText moves the cursor to the end, so the cursor's position before the change is put
        // back.
        const int cursor = edit->cursorPosition();
        edit->setText(novo);
        edit->setCursorPosition(cursor);
    });
}

void somente_leitura(QLineEdit* edit)
{
    edit->setReadOnly(true);
    // NoFocus keeps the field out of the Tab order as well as read-only.
    edit->setFocusPolicy(Qt::NoFocus);
}

// Any text without a single or double quote.
const QString kSemAspas = QStringLiteral("[^'\"]*");

} // namespace

QLineEdit* campo_livre(const char* nome, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(nome));
    return edit;
}

QLineEdit* campo_leitura(const char* nome, QWidget* parent)
{
    QLineEdit* edit = campo_livre(nome, parent);
    somente_leitura(edit);
    return edit;
}

QLineEdit* campo_texto(const char* nome, QWidget* parent, int tamanho)
{
    QLineEdit* edit = campo_restrito(nome, parent, kSemAspas, tamanho);
    reescrever(edit, [](const QString& texto) { return texto.toUpper(); });
    return edit;
}

QLineEdit* campo_email(const char* nome, QWidget* parent, int tamanho)
{
    QLineEdit* edit = campo_restrito(nome, parent, kSemAspas, tamanho);
    reescrever(edit, [](const QString& texto) { return texto.toLower(); });
    return edit;
}

QLineEdit* campo_digitos(const char* nome, QWidget* parent, int tamanho)
{
    return campo_restrito(nome, parent, QStringLiteral("[0-9]*"), tamanho);
}

QLineEdit* campo_valor(const char* nome, QWidget* parent, bool somenteLeitura)
{
    // Digits, points and commas only; 0 leaves the length unlimited.
    QLineEdit* edit = campo_restrito(nome, parent, QStringLiteral("[0-9.,]*"), 0);
    edit->setAlignment(Qt::AlignRight);
    if (somenteLeitura)
        somente_leitura(edit);
    // A typed point becomes a comma, so "12.5" shows as "12,5".
    reescrever(edit, [](QString texto) { return texto.replace(u'.', u','); });
    // On leaving the field its text is parsed and written back in the money format, so "12,5"
    // becomes the 2-decimal form.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] { mostrar_valor(edit, valor_campo(edit)); });
    return edit;
}

QPushButton* botao_tecla(const QString& texto, const char* nome, QWidget* parent)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nome));
    // The button never takes the focus, so clicking it leaves the focus in the current field.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QHBoxLayout* lado_a_lado(std::initializer_list<QWidget*> widgets)
{
    auto* linha = new QHBoxLayout;
    for (QWidget* widget : widgets)
        linha->addWidget(widget);
    return linha;
}

double valor_campo(const QLineEdit* campo)
{
    return core::valor_texto(campo->text());
}

QString texto_valor(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec2);
}

void mostrar_valor(QLineEdit* campo, double valor)
{
    campo->setText(texto_valor(valor));
}

} // namespace kv::app
