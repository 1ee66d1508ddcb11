#pragma once
// "Descontos" of the financial record: the percentage the account's rows
// of products are to take. (The payment screen has a discount window of its
// own, for the sale; this one is the account's.)

#include "ui/keyboard_dialog.h"

#include <optional>

class QLineEdit;

namespace kv::customers {

class Tfrmdescontos : public app::KeyboardDialog {
    Q_OBJECT
public:
    // The percentage typed; nothing when the operator went back.
    static std::optional<double> pedir(QWidget* parent);

    explicit Tfrmdescontos(QWidget* parent = nullptr);

    double percentual() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* edtdesconto;
};

} // namespace kv::customers
