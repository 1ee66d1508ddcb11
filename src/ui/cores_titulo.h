#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace kv::app {

// The title colours a shop may set in "cores.xml" of the terminal folder.
// Whatever is missing or unreadable stays empty: the screen keeps its own.
struct CoresTitulo {
    std::optional<QColor> letra; // element cor_titulo_letra
    std::optional<QColor> fundo; // element cor_titulo_fundo
};

CoresTitulo ler_cores_titulo(const QString& arquivo);

// A colour as shops have written them in that file: a named constant
// ("clNavy"), "$00BBGGRR" or a decimal number (blue in the high byte), or a
// web colour ("navy", "#RRGGBB"). Empty for anything else.
std::optional<QColor> cor_de_texto(const QString& texto);

} // namespace kv::app
