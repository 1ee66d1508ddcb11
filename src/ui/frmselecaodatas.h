#pragma once

#include "ui/keyboard_dialog.h"
#include "platform/clock.h"

#include <QDate>

class QCalendarWidget;
class QLineEdit;

namespace kv::app {

// "Seleção de datas": a period picked on a calendar. A click or an arrow key
// starts the period on a day; with Shift held it stretches the period to that
// day (at most 20000 days). Enter sets `definido` and copies the period into
// "Data início" and "Data fim"; Esc clears `definido` and both fields.
class Tfrmselecaodatas : public KeyboardDialog {
    Q_OBJECT
public:
    static constexpr int kMaiorIntervaloDias = 20000;

    explicit Tfrmselecaodatas(const platform::Clock& clock, QWidget* parent = nullptr);

    bool definido() const { return definido_; }
    QString texto_inicio() const;
    QString texto_fim() const;
    // The chosen period; invalid dates unless `definido`.
    QDate inicio() const;
    QDate fim() const;

public slots:
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selecionar(const QDate& dia);
    void mostrar_intervalo();

    QCalendarWidget* calendario;
    QLineEdit* edtinicio;
    QLineEdit* edtfim;
    QDate ancora_;
    QDate inicio_;
    QDate fim_;
    bool estendendo_ = false;
    bool definido_ = false;
};

} // namespace kv::app
