/*
 * Builds the read-only grids of a shift summary and fills them from the lists in ResumoTurno,
 * formatting money, dates and times as text. The forms and kinds grids share a two-column layout:
 * a stretching name and an amount sized to its contents. Movements fill ten columns, and after
 * filling, rows whose status is Estorno are painted yellow on red across every column.
 */
#include "cash/screens/grades_resumo.h"

#include "data/ledger/tipos_movimento.h"
#include "ui/date_field.h"
#include "ui/grade_leitura.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace kv::cash {

QLabel* rotulo_valor(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

namespace {

// A name and its amount: the amount always shows whole, the name takes what
// is left and the grid is wide enough that neither hides behind a scroll bar.
QTableWidget* grade_de_totais(const char* name, const QString& nome, QWidget* parent)
{
    QTableWidget* grid = app::grade_leitura(name, {nome, QStringLiteral("Valor R$")}, parent);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The minimum width is 24 widths of "M". For example, with a 10-pixel "M" the grid is at least
    // 240 pixels wide.
    grid->setMinimumWidth(grid->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 24);
    return grid;
}

} // namespace

QTableWidget* grade_formas(QWidget* parent)
{
    return grade_de_totais("gridformas", QStringLiteral("Forma"), parent);
}

QTableWidget* grade_operacoes(QWidget* parent)
{
    return grade_de_totais("gridoperacoes", QStringLiteral("Descrição"), parent);
}

QTableWidget* grade_movimentos(QWidget* parent)
{
    return app::grade_leitura("gridmovimentos",
                 {"Data", "Hora", "Forma", "Entrada R$", "Saida R$", "Tipo de Operação", "Venda Nr.",
                  "Descrição do lançamento", "Operador", "Nome do Operador"},
                 parent);
}

void mostrar_formas(QTableWidget* grid, const std::vector<TotalForma>& formas)
{
    QList<QStringList> rows;
    for (const TotalForma& f : formas)
        rows << QStringList{f.forma, documents::dinheiro(f.valor)};
    // Column 1 is the amount.
    app::preencher_grade(grid, rows, {1});
}

void mostrar_operacoes(QTableWidget* grid, const std::vector<TotalOperacao>& operacoes)
{
    QList<QStringList> rows;
    for (const TotalOperacao& o : operacoes)
        rows << QStringList{o.descricao, documents::dinheiro(o.valor)};
    app::preencher_grade(grid, rows, {1});
}

void mostrar_movimentos(QTableWidget* grid, const std::vector<MovimentoTurno>& movimentos)
{
    QList<QStringList> rows;
    for (const MovimentoTurno& m : movimentos) {
        rows << QStringList{app::date_text(m.data),     documents::hora_impressa(m.hora),
                            m.forma,                    documents::dinheiro(m.entrada),
                            documents::dinheiro(m.saida),          data::nome_tipo_movimento(m.status),
                            QString::number(m.cupom),   m.descricao,
                            QString::number(m.operador), m.nome_operador};
    }
    // Columns 3, 4 and 6 are money in, money out and the sale number.
    app::preencher_grade(grid, rows, {3, 4, 6});
    // Reversals stand out.
    for (int r = 0; r < int(movimentos.size()); ++r) {
        // Grid row r is taken as movimentos[r], so the list order and the row order must stay the
        // same.
        if (movimentos[std::size_t(r)].status != data::tipo_movimento::Estorno)
            continue;
        for (int c = 0; c < grid->columnCount(); ++c) {
            grid->item(r, c)->setForeground(Qt::yellow);
            grid->item(r, c)->setBackground(Qt::red);
        }
    }
}

} // namespace kv::cash
