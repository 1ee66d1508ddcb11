#pragma once
// A keyboard window of fields: Enter and Down move to the next field, Up to
// the previous one, Enter on the last field confirms, Esc goes back; a field
// may take Enter for itself, and function keys act from any field.

#include "ui/keyboard_dialog.h"

#include <QHash>
#include <QList>

#include <functional>

namespace kv::closing {

class JanelaDados : public app::KeyboardDialog {
    Q_OBJECT
public:
    explicit JanelaDados(QWidget* parent = nullptr) : KeyboardDialog(parent) {}

protected:
    void ordem(const QList<QWidget*>& campos);
    void aoEnter(QWidget* campo, std::function<void()> acao);
    void aoTecla(int tecla, std::function<void()> acao);
    void proximo(QWidget* atual);
    void focar(QWidget* campo);
    // A field that loses the focus while the window is destroyed must not
    // reach handlers of members already gone: every window that reacts to
    // its fields calls this first in its destructor.
    void silenciar_campos();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<QWidget*> campos_;
    QHash<QWidget*, std::function<void()>> enter_;
    QHash<int, std::function<void()>> teclas_;
};

} // namespace kv::closing
