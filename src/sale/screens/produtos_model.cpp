/*
 * Shows `ProdutoCadastro` rows in one of two column sets, fixed by the `Grade` given at
 * construction. Each `Campo` maps a column to a field of the product or of its
 * `ComplementoProduto`. `abrir`, `abrir_em` and `mostrar` replace all rows through `trocar`, with
 * a model reset. `fetchMore`, called by the view as it scrolls, appends the page after the last
 * row's code for as long as `haMais_` says the last page came full. `trocar` fetches the
 * complements only for the search grade, and `acrescentar` merges those of each page appended.
 */
#include "sale/screens/produtos_model.h"

#include "core/numbers.h"
#include "ui/guarda_erro_banco.h"

#include <QColor>

#include <span>

namespace kv::sale {

namespace {

// What a column shows. `texto` switches on it, and the arrays below choose and order the columns
// of each grade.
enum class Campo {
    Qtde, Codigo, Ref, Descricao, Venda, Custo, Prateleira, Box, Barra, Un, Marca, Linha, Similar,
    UltimaCompra, UltimaVenda, Ref1, Ref2, Ref3, Ref4, Ncm
};

struct Coluna {
    Campo campo;
    const char* nome;  // the column of `produtos`, as layout files name it
    const char* titulo;
};

// The search grade's columns, in model order. Ref and Ref1 to Ref4 share one title, so only `nome`
// tells them apart in a layout file.
constexpr Coluna kColunasBusca[] = {
    {Campo::Qtde, "qtde", "Qtde"},
    {Campo::Ref, "ref", "Referência"},
    {Campo::Descricao, "descricao", "Descrição da aplicação do produto"},
    {Campo::Venda, "venda", "Preço R$"},
    {Campo::Prateleira, "prateleira", "Prateleira"},
    {Campo::Box, "box", "Box"},
    {Campo::Barra, "barra", "Cod. Barras"},
    {Campo::Un, "un", "Tipo de Produto"},
    {Campo::Ref1, "ref1", "Referência"},
    {Campo::Ref2, "ref2", "Referência"},
    {Campo::Ref3, "ref3", "Referência"},
    {Campo::Ref4, "ref4", "Referência"},
    {Campo::Marca, "marca", "Fábrica/Marca"},
    {Campo::Linha, "linha", "Linha / Grupo"},
    {Campo::Similar, "similar", "Cd.Similar"},
    {Campo::Ncm, "ncm", "NCM"},
    {Campo::Custo, "custo", "***"},
};

// Code and the dates of last purchase and sale appear only in this grade. Cost and the complements
// appear only in the search grade.
constexpr Coluna kColunasSimilares[] = {
    {Campo::Qtde, "qtde", "Qtde"},
    {Campo::Codigo, "codigo", "Código"},
    {Campo::Ref, "ref", "Referência"},
    {Campo::Venda, "venda", "Preço R$"},
    {Campo::Marca, "marca", "Fábrica/Marca"},
    {Campo::Descricao, "descricao", "Descrição do Produto"},
    {Campo::Linha, "linha", "Linha / Grupo"},
    {Campo::Barra, "barra", "Cod.Barras"},
    {Campo::Prateleira, "prateleira", "Prateleira"},
    {Campo::Box, "box", "Box"},
    {Campo::Similar, "similar", "Cd.Similar"},
    {Campo::UltimaCompra, "data_ultima_compra", "Ult.Compra"},
    {Campo::UltimaVenda, "data_ultima_venda", "Ult.Venda"},
};

// A column's index in the model is its position in the array returned.
std::span<const Coluna> colunas_da(ProdutosModel::Grade grade)
{
    if (grade == ProdutosModel::Grade::Busca)
        return kColunasBusca;
    return kColunasSimilares;
}

const QColor k_marrom(128, 0, 0);
const QColor k_cinza(128, 128, 128);

// An invalid date, such as one never recorded, shows as an empty cell.
QString data_curta(const QDate& dia)
{
    return dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

ProdutosModel::ProdutosModel(Grade grade, JanelaProdutos& janela, platform::Alerts& alerts, QObject* parent)
    : QAbstractTableModel(parent), grade_(grade), janela_(janela), alerts_(alerts)
{
}

void ProdutosModel::abrir(const FiltroProdutos& filtro, OrdemBusca ordem)
{
    filtro_ = filtro;
    ordem_ = ordem;
    // A page exactly `kPagina` long means more may follow; a shorter one ends the list. So 200
    // rows give `haMais` true and 150 give false. A last page of exactly 200 costs one further
    // fetch, which returns nothing.
    std::vector<ProdutoCadastro> pagina = janela_.inicio(filtro, ordem, kPagina);
    const bool haMais = int(pagina.size()) == kPagina;
    trocar(std::move(pagina), haMais);
}

bool ProdutosModel::abrir_em(const FiltroProdutos& filtro, OrdemBusca ordem, int codigo)
{
    // The product itself is included so it becomes the first row. If the first row is another
    // product, the filter excludes it, and the rows and the stored filter stay as they were.
    std::vector<ProdutoCadastro> pagina = janela_.a_partir_de(filtro, ordem, codigo, true, kPagina);
    if (pagina.empty() || pagina.front().codigo != codigo)
        return false;
    filtro_ = filtro;
    ordem_ = ordem;
    const bool haMais = int(pagina.size()) == kPagina;
    trocar(std::move(pagina), haMais);
    return true;
}

void ProdutosModel::mostrar(std::vector<ProdutoCadastro> produtos)
{
    // A fixed list: no paging follows.
    trocar(std::move(produtos), false);
}

void ProdutosModel::trocar(std::vector<ProdutoCadastro> produtos, bool haMais)
{
    beginResetModel();
    linhas_ = std::move(produtos);
    haMais_ = haMais;
    // The complements are rebuilt for the new rows only, so those of the old rows are dropped.
    complementos_ = grade_ == Grade::Busca ? janela_.complementos(linhas_) : decltype(complementos_){};
    endResetModel();
}

void ProdutosModel::acrescentar(std::vector<ProdutoCadastro> produtos)
{
    // `haMais_` is set before the empty check, so an empty page also ends the paging.
    haMais_ = int(produtos.size()) == kPagina;
    if (produtos.empty())
        return;
    complementos_.merge(janela_.complementos(produtos));
    // The range is inclusive: 200 rows held plus 200 new give rows 200 to 399.
    beginInsertRows({}, int(linhas_.size()), int(linhas_.size() + produtos.size()) - 1);
    linhas_.insert(linhas_.end(), std::make_move_iterator(produtos.begin()), std::make_move_iterator(produtos.end()));
    endInsertRows();
}

bool ProdutosModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && haMais_;
}

void ProdutosModel::fetchMore(const QModelIndex& parent)
{
    // Paging continues from the last row's code, so with no rows there is nothing to continue
    // from.
    if (!canFetchMore(parent) || linhas_.empty())
        return;
    // Asked by the grid as it scrolls: an error stops the paging here, the
    // rows held stay.
    if (!app::guarda_erro_banco(alerts_, [this] {
            // `incluindo` is false, so the last row held is not read twice.
            acrescentar(janela_.a_partir_de(filtro_, ordem_, linhas_.back().codigo, false, kPagina));
        }))
        haMais_ = false;
}

// A linear search over the rows held; products on pages not yet fetched are not found.
int ProdutosModel::linha_de(int codigo) const
{
    for (size_t i = 0; i < linhas_.size(); ++i) {
        if (linhas_[i].codigo == codigo)
            return int(i);
    }
    return -1;
}

std::optional<ProdutoCadastro> ProdutosModel::produto(int linha) const
{
    if (linha < 0 || linha >= int(linhas_.size()))
        return std::nullopt;
    return linhas_[size_t(linha)];
}

// The names are in column order, so a name's index is its column.
QStringList ProdutosModel::campos() const
{
    QStringList out;
    for (const Coluna& c : colunas_da(grade_))
        out << QString::fromLatin1(c.nome);
    return out;
}

int ProdutosModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(linhas_.size());
}

int ProdutosModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(colunas_da(grade_).size());
}

QString ProdutosModel::texto(int linha, int coluna) const
{
    const ProdutoCadastro& p = linhas_[size_t(linha)];
    // The member pointer picks the field. A product with no entry, such as a row of the similar
    // grade, shows an empty cell.
    const auto complemento = [&](QString ComplementoProduto::*membro) {
        const auto achado = complementos_.find(p.codigo);
        return achado == complementos_.end() ? QString() : achado->second.*membro;
    };
    switch (colunas_da(grade_)[size_t(coluna)].campo) {
    case Campo::Qtde: return core::format_number(p.qtde, core::NumberRule::Dec3);
    case Campo::Codigo: return QString::number(p.codigo);
    case Campo::Ref: return p.ref;
    case Campo::Descricao: return p.descricao;
    case Campo::Venda: return core::format_number(p.venda, core::NumberRule::Dec2);
    case Campo::Custo: return core::format_number(p.custo, core::NumberRule::Dec2);
    case Campo::Prateleira: return p.prateleira;
    case Campo::Box: return p.box;
    case Campo::Barra: return p.barra;
    case Campo::Un: return p.un;
    case Campo::Marca: return p.marca;
    case Campo::Linha: return p.linha;
    case Campo::Similar: return p.similar;
    case Campo::UltimaCompra: return data_curta(p.dtCompra);
    case Campo::UltimaVenda: return data_curta(p.dtVenda);
    case Campo::Ref1: return complemento(&ComplementoProduto::ref1);
    case Campo::Ref2: return complemento(&ComplementoProduto::ref2);
    case Campo::Ref3: return complemento(&ComplementoProduto::ref3);
    case Campo::Ref4: return complemento(&ComplementoProduto::ref4);
    case Campo::Ncm: return complemento(&ComplementoProduto::ncm);
    }
    // Reached by no `Campo` value listed above.
    return {};
}

QVariant ProdutosModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(linhas_.size()))
        return {};
    const ProdutoCadastro& p = linhas_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return texto(index.row(), index.column());
    case Qt::ForegroundRole:
        // No stock at all outweighs stock under the minimum.
        if (p.qtde <= 0)
            return k_cinza;
        // A minimum of zero or less never colours. Example: qtde 3 with minimo 5 is maroon, and
        // qtde 0 is grey whatever the minimum.
        if (p.minimo > 0 && p.qtde <= p.minimo)
            return k_marrom;
        return {};
    default:
        return {};
    }
}

QVariant ProdutosModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles are given, with `section` bounds-checked against the grade's
    // columns.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return QString::fromUtf8(colunas_da(grade_)[size_t(section)].titulo);
}

} // namespace kv::sale
