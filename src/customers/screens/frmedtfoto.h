#pragma once

#include "ui/keyboard_dialog.h"

#include <optional>

class QLineEdit;

namespace kv::customers {

// "Visualização e edição de foto": the description of a person's picture.
class Tfrmedtfoto : public app::KeyboardDialog {
    Q_OBJECT
public:
    // The description as edited, nothing after "ESC - Voltar".
    static std::optional<QString> editar(QWidget* parent, const QString& descricao);

    Tfrmedtfoto(const QString& descricao, QWidget* parent = nullptr);

    QString descricao() const;

private:
    QLineEdit* edtdescricao;
};

} // namespace kv::customers
