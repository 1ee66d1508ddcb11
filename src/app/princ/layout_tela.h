#pragma once
// Where the sale screen's controls stand for a window of a given size: the
// item line and its labels at fixed distances from the right and bottom
// edges, the grid filling what is left above them.

#include <QHash>
#include <QRect>
#include <QString>

namespace kv::app {

struct LayoutTela {
    // Geometry of each control, by its object name, in the screen's client area.
    QHash<QString, QRect> controles;
    // Inside the footer panel.
    QHash<QString, QRect> rodape;
};

// W and H are the client area's width and height; `usarLogo`
// (`KV_Usar_Logo_na_Tela`) starts the grid at the left edge. `teleEntrega`:
// the tele-delivery panel is shown, left of the grid; without it nothing
// stands there and the grid takes the room.
LayoutTela calcula_layout(int W, int H, bool usarLogo, bool teleEntrega);

} // namespace kv::app
