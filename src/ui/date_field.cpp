/*
 * Converts dates to and from the program's day/month/year text and builds a masked line edit for
 * typing one.
 */
#include "ui/date_field.h"

#include <QLineEdit>

namespace kv::app {

namespace {
const QString kShortDate = QStringLiteral("dd/MM/yyyy");
}

QString date_text(const QDate& date)
{
    return date.toString(kShortDate);
}

QDate date_from_text(const QString& text)
{
    // Text that does not match the format, such as a partly filled mask or a day that does not
    // exist, gives an invalid date.
    return QDate::fromString(text, kShortDate);
}

QLineEdit* make_date_field(const char* objectName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(objectName));
    field->setInputMask(QStringLiteral("99/99/9999"));
    return field;
}

} // namespace kv::app
