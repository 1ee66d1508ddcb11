#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace kv::payments {

// "Atenção": a message of the card interface shown for a given time; the OK
// button counts the seconds down ("OK (%d)") and the window confirms itself
// at the end. Enter or Esc closes it sooner.
class Tfrmalertatef : public QDialog {
    Q_OBJECT
public:
    Tfrmalertatef(const QString& texto, int segundos, QWidget* parent = nullptr);

    int restantes() const { return restantes_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tick();

    QLabel* lbmensagem;
    QPushButton* btok;
    QTimer* timer;
    int restantes_;
};

} // namespace kv::payments
