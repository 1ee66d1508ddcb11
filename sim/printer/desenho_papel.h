#pragma once

// The picture of a printed paper: 640 dots wide (80 mm at 203 dpi) with the
// 576 printable dots in the middle, one pixel a dot, in DejaVu Sans Mono.
// A cut shows as a dashed line across the paper; a partial cut leaves its
// middle whole. Needs the program's QGuiApplication, for the fonts.

#include "sim/printer/papel.h"

#include <QImage>

namespace kv::sim::impressora {

constexpr int kLarguraPapel = 640;

QImage desenhar(const Papel& papel);

} // namespace kv::sim::impressora
