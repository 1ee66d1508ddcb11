#pragma once
// "Formas de parcelamento": the instalment plans to pick one from.

#include "closing/parcelas.h"
#include "ui/keyboard_dialog.h"
#include "data/connection.h"

#include <optional>
#include <vector>

class QTableWidget;

namespace kv::closing {

class Tfrmdesdobra : public app::KeyboardDialog {
    Q_OBJECT
public:
    // The chosen plan's code; nothing after "ESC - Voltar".
    static std::optional<int> escolher(QWidget* parent, data::Connection& shared);

    explicit Tfrmdesdobra(std::vector<PlanoParcelamento> planos, QWidget* parent = nullptr);
    std::optional<int> escolhido() const;

private:
    std::vector<PlanoParcelamento> planos_;
    QTableWidget* dbgriddesdobra;
};

} // namespace kv::closing
