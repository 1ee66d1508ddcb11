#pragma once
// The print chooser: the receipt printer's 80-column text or the page
// printer's layout. It closes only through its three buttons.

#include <QDialog>

class QPushButton;

namespace kv::documents {

class Tfrmtipoimpresso : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTexto80mm = 0;
    static constexpr int kGrafico = 2;
    static constexpr int kNada = 99;

    explicit Tfrmtipoimpresso(QWidget* parent = nullptr);

    // Shows the window and gives the chosen kind.
    static int escolher(QWidget* parent);

    int tipo() const { return tipo_; }

    QPushButton* bt80mm;
    QPushButton* btwindows;
    QPushButton* btvoltar;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void escolhe(int tipo);

    int tipo_ = kNada;
    bool escolhido_ = false;
};

} // namespace kv::documents
