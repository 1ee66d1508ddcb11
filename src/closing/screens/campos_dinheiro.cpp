/*
 * Builds the `QLineEdit` fields of the payment windows. `campo` sets the object name, the
 * read-only state and the focus policy. `campo_dinheiro` and `campo_codigo` add a validator on top
 * of it. `valor_de` and `mostra_valor` convert between the field text and a double through the
 * core number helpers.
 */
#include "closing/screens/campos_dinheiro.h"

#include "core/numbers.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace kv::closing {

QLineEdit* campo(const char* nome, QWidget* parent, bool somenteLeitura)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(nome));
    edit->setReadOnly(somenteLeitura);
    if (somenteLeitura)
        edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QLineEdit* campo_dinheiro(const char* nome, QWidget* parent, bool somenteLeitura)
{
    QLineEdit* edit = campo(nome, parent, somenteLeitura);
    edit->setAlignment(Qt::AlignRight);
    // Lets through only digits, points and commas; the point is allowed because the `textEdited`
    // handler below swaps it for a comma.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), edit));
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (text.contains(QLatin1Char('.'))) {
            // Setting the text moves the cursor to the end. The swap keeps the length, so putting
            // the saved position back leaves the cursor where the operator was typing.
            const int cursor = edit->cursorPosition();
            edit->setText(QString(text).replace(QLatin1Char('.'), QLatin1Char(',')));
            edit->setCursorPosition(cursor);
        }
    });
    // On leaving the field, the text is parsed to a double and written back in the `Dec2` number
    // format, so partial entries are normalised.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] { mostra_valor(edit, valor_de(edit)); });
    return edit;
}

QLineEdit* campo_codigo(const char* nome, QWidget* parent)
{
    QLineEdit* edit = campo(nome, parent);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

double valor_de(const QLineEdit* campo)
{
    return core::valor_texto(campo->text());
}

void mostra_valor(QLineEdit* campo, double valor)
{
    campo->setText(core::formatNumber(valor, core::NumberRule::Dec2));
}

} // namespace kv::closing
