/*
 * Table model for the search grid: one row per `ClienteLista` handed to `definir`. The columns
 * come from a fixed table of eleven, each pairing a field name, a header title and the string
 * member it reads. The code column has no member pointer and shows the number itself. Only the
 * display role, and only horizontal headers, return data.
 */
#include "customers/screens/clientes_model.h"

#include <array>

namespace kv::customers {

namespace {

struct Coluna {
    const char* campo;
    const char* titulo;
    QString ClienteLista::*texto;  // null for the code
};

const std::array<Coluna, 11>& colunas()
{
    static const std::array<Coluna, 11> lista = {{
        {"codigo", "Código", nullptr},
        {"nome", "Nome do Cliente", &ClienteLista::nome},
        {"fantasia", "Nome Fantasia", &ClienteLista::fantasia},
        {"cnpj", "CPF / CNPJ", &ClienteLista::cnpj},
        {"fone", "Telefone(s)", &ClienteLista::fone},
        {"endereco", "Endereço", &ClienteLista::endereco},
        {"bairro", "Bairro", &ClienteLista::bairro},
        {"cidade", "Cidade", &ClienteLista::cidade},
        {"uf", "UF", &ClienteLista::uf},
        {"contato", "Contato", &ClienteLista::contato},
        {"referencia", "Referência", &ClienteLista::referencia},
    }};
    return lista;
}

} // namespace

void ClientesModel::definir(std::vector<ClienteLista> clientes)
{
    // The reset makes views drop their old rows and indices before the vector is replaced.
    beginResetModel();
    clientes_ = std::move(clientes);
    endResetModel();
}

QStringList ClientesModel::campos()
{
    QStringList lista;
    for (const Coluna& coluna : colunas())
        lista << QString::fromLatin1(coluna.campo);
    return lista;
}

int ClientesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(clientes_.size());
}

int ClientesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(colunas().size());
}

QVariant ClientesModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const ClienteLista& cliente = clientes_.at(static_cast<std::size_t>(index.row()));
    const Coluna& coluna = colunas().at(static_cast<std::size_t>(index.column()));
    // A null member pointer marks the code column, whose integer is returned as it is.
    if (!coluna.texto)
        return cliente.codigo;
    // Reads the column's member through its pointer, for example `nome` for column 1.
    return cliente.*coluna.texto;
}

QVariant ClientesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // The titles are stored as UTF-8 literals because of their accented letters.
    return QString::fromUtf8(colunas().at(static_cast<std::size_t>(section)).titulo);
}

} // namespace kv::customers
