#pragma once
// The column layout a grid keeps between runs in a file of the terminal
// folder ("gridkv.cnf" for the sale grid): the columns in the order the
// operator left them, each with its width.

#include <QList>
#include <QString>

#include <optional>

namespace kv::app {

struct ColunaGrid {
    QString campo; // the column of the table the grid shows
    int largura = 0;
    bool operator==(const ColunaGrid&) const = default;
};

// Nothing when the file is missing or not a layout this program wrote: the
// grid then keeps its own.
std::optional<QList<ColunaGrid>> ler_layout_grid(const QString& arquivo);

// Replaces the file whole, never leaving half a layout; false when it could
// not be written.
bool gravar_layout_grid(const QString& arquivo, const QList<ColunaGrid>& colunas);

} // namespace kv::app
