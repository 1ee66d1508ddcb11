/*
 * Shows the rows of the local `venda` table as a read-only Qt table model. The single `kColunas`
 * array drives the column count, the header titles, the field each cell reads, its format and its
 * alignment. `recarregar` replaces every row in one model reset. Each row carries its rowid as
 * `kv_linha`, so `linha()` can map a grid row back to its table row. `data()` colours the text by
 * the line's kind and paints the background yellow for products not yet delivered.
 */
#include "app/princ/venda_grid_model.h"

#include "core/numbers.h"
#include "sale/item_venda.h"

#include <QBrush>
#include <QColor>

#include <array>

namespace kv::app {

namespace {

// The format sets how a cell is written and how it aligns: Texto and Tipo align left, every other
// format aligns right.
enum class Formato { Texto, Item, Inteiro, Dec2, Dec3, TotalLiquido, Tipo, CustoTotal, LucroTotal };

// `campo` is read with fromLatin1 and `titulo` with fromUtf8, so only titles may hold accented
// characters.
struct ColunaVenda {
    const char* campo;
    const char* titulo;
    Formato formato;
};

// The position in this array is the model's column index; `campos()` and `headerData` read the
// same array, so inserting or moving an entry shifts both together.
constexpr std::array kColunas{
    ColunaVenda{"item", "Item", Formato::Item},
    ColunaVenda{"codigo", "Código", Formato::Inteiro},
    ColunaVenda{"ref", "Referência", Formato::Texto},
    ColunaVenda{"descricao", "Descrição", Formato::Texto},
    ColunaVenda{"un", "Un", Formato::Texto},
    ColunaVenda{"qtde", "Qtde", Formato::Dec3},
    ColunaVenda{"valor", "Valor R$", Formato::Dec3},
    ColunaVenda{"descontop", "Desc. %", Formato::Dec2},
    ColunaVenda{"liquidou", "Unit. Liq.", Formato::Dec3},
    ColunaVenda{"liquido", "Total. Liq.", Formato::TotalLiquido},
    ColunaVenda{"numero", "Similar", Formato::Texto},
    ColunaVenda{"nome_vendedor", "Vendedor", Formato::Texto},
    // Shown, not stored: the names the layout file knows them by.
    ColunaVenda{"tipo", "Tipo", Formato::Tipo},
    ColunaVenda{"custo_total", "Custo total", Formato::CustoTotal},
    ColunaVenda{"lucro_total", "Lucro total", Formato::LucroTotal},
};

// The names of the kinds of line; the others have none.
QString nome_tipo_linha(int tipo)
{
    // A kind without a case here, such as TituloPagar, gets an empty Tipo cell even though
    // `cor_do_tipo` colours it.
    switch (tipo) {
    case sale::tipo_linha::Venda: return QStringLiteral("Venda");
    case sale::tipo_linha::RecebimentoTitulo: return QStringLiteral("Rcto.Título");
    case sale::tipo_linha::Devolucao: return QStringLiteral("Devolução");
    case sale::tipo_linha::Despesas: return QStringLiteral("Despesas");
    case sale::tipo_linha::Servicos: return QStringLiteral("Serviços");
    default: return {};
    }
}

double custo_total(const data::Row& linha)
{
    return linha.toDouble(QStringLiteral("custo")) * linha.toDouble(QStringLiteral("qtde"));
}

} // namespace

VendaGridModel::VendaGridModel(data::Connection& local, QObject* parent) : QAbstractTableModel(parent), local_(local)
{
}

void VendaGridModel::recarregar()
{
    // The reset brackets the query so that views drop their old indexes before `linhas_` is
    // replaced whole.
    beginResetModel();
    // `venda` has no key: its rows stand in the order they were rung up.
    linhas_ = local_.query(QStringLiteral("select rowid as kv_linha, * from venda order by rowid"));
    endResetModel();
}

QStringList VendaGridModel::campos()
{
    QStringList nomes;
    for (const ColunaVenda& coluna : kColunas)
        nomes.append(QString::fromLatin1(coluna.campo));
    return nomes;
}

qint64 VendaGridModel::linha(int row) const
{
    // An out-of-range row, including the -1 an invalid index gives, yields 0 rather than reading
    // past `linhas_`.
    return row >= 0 && row < rowCount() ? linhas_[row].to_int64(QStringLiteral("kv_linha")) : 0;
}

QVariant cor_do_tipo(int tipo)
{
    // Venda lines, and any kind not listed, return an empty QVariant, so the view keeps its
    // default text colour.
    switch (tipo) {
    case sale::tipo_linha::RecebimentoTitulo: return QBrush(QColor(QStringLiteral("navy")));
    case sale::tipo_linha::Devolucao: return QBrush(Qt::red);
    case sale::tipo_linha::Despesas: return QBrush(QColor(QStringLiteral("maroon")));
    case sale::tipo_linha::Servicos: return QBrush(QColor(QStringLiteral("green")));
    case sale::tipo_linha::TituloPagar: return QBrush(Qt::yellow);
    default: return {};
    }
}

int VendaGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(linhas_.size());
}

int VendaGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(kColunas.size());
}

QVariant VendaGridModel::data(const QModelIndex& index, int role) const
{
    // Out-of-range or invalid indexes get an empty value for every role.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const ColunaVenda& coluna = kColunas[index.column()];
    // Alignment depends only on the column, so it is answered before the row is looked up.
    if (role == Qt::TextAlignmentRole) {
        const bool numero = coluna.formato != Formato::Texto && coluna.formato != Formato::Tipo;
        return int((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    const data::Row& linha = linhas_[index.row()];
    if (role == Qt::ForegroundRole)
        return cor_do_tipo(linha.toInt(QStringLiteral("tipo")));
    // When the flag is false, a background request falls through to the DisplayRole check and gets
    // nothing.
    if (role == Qt::BackgroundRole && linha.toBool(QStringLiteral("produto_nao_entregue")))
        return QBrush(Qt::yellow);
    if (role != Qt::DisplayRole)
        return {};
    const QString nome = QString::fromLatin1(coluna.campo);
    switch (coluna.formato) {
    case Formato::Item:
        // The item number is the grid position, not a stored value: row 0 shows "001" and row 11
        // shows "012"; the width 3 is a minimum, so row 999 shows "1000".
        return QStringLiteral("%1").arg(index.row() + 1, 3, 10, QLatin1Char('0'));
    case Formato::Inteiro:
        return linha.toInt(nome);
    case Formato::Dec2:
        return core::format_number(linha.toDouble(nome), core::NumberRule::Dec2);
    case Formato::Dec3:
        return core::format_number(linha.toDouble(nome), core::NumberRule::Dec3);
    case Formato::TotalLiquido: {
        const QString valor = core::format_number(linha.toDouble(nome), core::NumberRule::Dec2);
        // A return is wrapped as "(-" value ")" and any other line as two spaces, the value, then
        // one space. Both wrappers add the same width, so right-aligned digits line up in the
        // column.
        return linha.toBool(QStringLiteral("devolucao")) ? QStringLiteral("(-") + valor + QLatin1Char(')')
                                                         : QStringLiteral("  ") + valor + QLatin1Char(' ');
    }
    case Formato::Tipo:
        return nome_tipo_linha(linha.toInt(nome));
    case Formato::CustoTotal:
        return core::format_number(custo_total(linha), core::NumberRule::Dec2);
    case Formato::LucroTotal:
        // Profit is the line's net total minus its cost; for example, liquido 15.00 − (2.50 × 4)
        // gives 5.00.
        return core::format_number(linha.toDouble(QStringLiteral("liquido")) - custo_total(linha),
                                   core::NumberRule::Dec2);
    case Formato::Texto:
        break;
    }
    // Texto columns reach this line through the `break` and show the stored value as plain text.
    return linha.toString(nome);
}

QVariant VendaGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles are given; the vertical header and every other role get
    // nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return QString::fromUtf8(kColunas[section].titulo);
}

} // namespace kv::app
