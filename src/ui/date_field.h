#pragma once

#include <QDate>
#include <QString>

class QLineEdit;
class QWidget;

namespace kv::app {

// The short date of the whole program, "dd/mm/yyyy".
QString date_text(const QDate& date);
// The date a field holds; invalid unless it is a whole, real date.
QDate date_from_text(const QString& text);
// An entry field with the mask "99/99/9999".
QLineEdit* make_date_field(const char* objectName, QWidget* parent);

} // namespace kv::app
