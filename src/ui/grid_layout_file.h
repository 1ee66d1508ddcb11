#pragma once
// The column layout a grid keeps between runs in a file of the terminal
// folder ("gridkv.cnf" for the sale grid): the columns in the order the
// operator left them, each with its width.

#include <QList>
#include <QStringList>
#include <QString>

#include <optional>

class QHeaderView;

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

// The layout of the file, when there is one, put on a grid whose logical
// columns show `campos`: the columns the file names take its order and
// widths, the others follow in their own order. Names the grid lacks are
// passed over.
void carregar_layout_grid(QHeaderView& cabecalho, const QStringList& campos, const QString& arquivo);

// The grid's columns as the operator left them, written to the file.
bool salvar_layout_grid(const QHeaderView& cabecalho, const QStringList& campos, const QString& arquivo);

} // namespace kv::app
