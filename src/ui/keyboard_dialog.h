#pragma once

#include <QDialog>

class QHBoxLayout;
class QPushButton;

namespace kv::app {

// A modal window driven from the keyboard: Enter confirms, Esc goes back,
// wherever the focus is. Its buttons only show the keys and answer to the
// mouse; they never take the focus, so Enter never presses the wrong one.
class KeyboardDialog : public QDialog {
    Q_OBJECT
public:
    explicit KeyboardDialog(QWidget* parent = nullptr);

protected:
    // The row "<okCaption>" / "ESC - Voltar" whose buttons confirm and go back.
    struct KeyButtons {
        QPushButton* ok;
        QPushButton* voltar;
        QHBoxLayout* row;
    };
    KeyButtons make_key_buttons(const QString& okCaption);

    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kv::app
