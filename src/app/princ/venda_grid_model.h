#pragma once

#include "data/connection.h"

#include <QAbstractTableModel>

namespace kv::app {

// The items of the sale in progress (`venda`) as the sale grid shows them,
// read-only, in the order they were rung up.
class VendaGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit VendaGridModel(data::Connection& local, QObject* parent = nullptr);

    // Reads the table again.
    void recarregar();

    // The `venda` column behind a grid column ("item" for the item number).
    static QString campo(int coluna);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    data::Connection& local_;
    data::Rows linhas_;
};

} // namespace kv::app
