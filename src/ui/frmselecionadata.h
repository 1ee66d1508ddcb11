#pragma once

#include "ui/keyboard_dialog.h"
#include "platform/clock.h"

#include <optional>

class QCalendarWidget;
class QLineEdit;

namespace kv::app {

// "Seleção de data": a month calendar and a date field. Enter (or a double
// click on the calendar) keeps a valid typed date or takes the calendar's;
// Esc writes "01/01/1800" into the field, which callers read as no date.
class Tfrmselecionadata : public KeyboardDialog {
    Q_OBJECT
public:
    static QString sem_data() { return QStringLiteral("01/01/1800"); }

    // Starts at the caller's date, or today when the text is no valid date.
    Tfrmselecionadata(const QString& dataInicial, const platform::Clock& clock, QWidget* parent = nullptr);

    // The field's text as the caller reads it back.
    QString texto() const;

    // Shows the window; the chosen date, or nothing when the operator went back.
    static std::optional<QDate> selecionar(const QString& dataInicial, const platform::Clock& clock,
                                           QWidget* parent = nullptr);

public slots:
    void accept() override;
    void reject() override;

private:
    void mostrar_no_calendario(const QString& texto);

    QCalendarWidget* calendario;
    QLineEdit* edtdata;
};

} // namespace kv::app
