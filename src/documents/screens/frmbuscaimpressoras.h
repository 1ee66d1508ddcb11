#pragma once
// "Impressoras": the printers installed on this computer, to choose the one a
// setting names.

#include "platform/printer_list.h"
#include "ui/keyboard_dialog.h"

class QListWidget;

namespace kv::documents {

class Tfrmbuscaimpressoras : public app::KeyboardDialog {
    Q_OBJECT
public:
    Tfrmbuscaimpressoras(const QStringList& impressoras, const QString& atual, QWidget* parent = nullptr);

    // The selected printer once accepted; empty after "ESC - Voltar".
    QString escolhida() const;

private:
    QListWidget* lstimpressoras;
};

// `escolher_impressora`: the list with `atual` selected; the chosen name, or
// empty when the operator went back.
QString escolher_impressora(QWidget* parent, platform::PrinterList& lista, const QString& atual);

} // namespace kv::documents
