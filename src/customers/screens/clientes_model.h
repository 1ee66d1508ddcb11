#pragma once
// The customer list as the search grid shows it, one column per field.

#include "customers/lista_clientes.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace kv::customers {

class ClientesModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void definir(std::vector<ClienteLista> clientes);
    const std::vector<ClienteLista>& clientes() const { return clientes_; }

    // The field each column shows, as the layout file names it.
    static QStringList campos();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ClienteLista> clientes_;
};

} // namespace kv::customers
