#pragma once

#include "data/connection.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace kv::app {

// The font colour of a line by its kind (`venda`.`tipo`); nothing for the
// default.
QVariant cor_do_tipo(int tipo);

// The items of the sale in progress (`venda`) as the sale grid shows them,
// read-only, in the order they were rung up.
class VendaGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit VendaGridModel(data::Connection& local, QObject* parent = nullptr);

    // Reads the table again.
    void recarregar();

    // The `venda` rowid of a grid row; 0 for none.
    qint64 linha(int row) const;

    // The `venda` column behind each grid column, in the model's order
    // ("item" for the item number).
    static QStringList campos();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    data::Connection& local_;
    data::Rows linhas_;
};

} // namespace kv::app
