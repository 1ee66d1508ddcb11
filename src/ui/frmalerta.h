#pragma once

#include "ui/keyboard_dialog.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kv::app {

// "Atenção": a message and a second line (usually "* * *"). As a message only
// "ESC - Voltar" shows and Enter or Esc closes it; as a question Enter answers
// yes and Esc no.
class Tfrmalerta : public KeyboardDialog {
    Q_OBJECT
public:
    explicit Tfrmalerta(QWidget* parent = nullptr);

    void set_textos(const QString& linha1, const QString& linha2);
    void set_pergunta(bool pergunta);
    // True only when a question was answered yes.
    bool resposta() const;

protected:
    // Where a window built on this one adds its own part, above the buttons.
    QVBoxLayout* corpo() const { return corpo_; }

private:
    QVBoxLayout* corpo_;
    QLabel* lbmensagem1;
    QLabel* lbmensagem2;
    QPushButton* btok;
    bool pergunta_ = false;
};

} // namespace kv::app
