#pragma once
// Finding the product an operator typed: exact barcode, exact reference,
// reference prefix, then the word-prefix text search. Deleted products are
// never found for a new entry; what was sold keeps its product for history.

#include "data/connection.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace kv::sale {

// The `produtos` values the item line takes.
struct ProdutoCadastro {
    int codigo = 0;
    QString ref;
    QString descricao;
    QString un;
    QString barra;
    QString marca;
    QString similar;
    QString prateleira;
    QString box;
    QString linha;
    std::optional<int> codigoGrupo;
    double venda = 0;
    double custo = 0;
    double desconto = 0;  // maximum discount percentage
    double qtde = 0;      // stock
    double minimo = 0;    // minimum stock
    double medio = 0;     // stock to buy up to
    QDate dtCompra;
    QDate dtVenda;
    double vBCSTRet = 0;
    double vICMSSTRet = 0;
    double pST = 0;
    // False only when the read found no promotion of the product at all, so
    // that ringing it up spares the promotion's own query.
    bool podeTerOferta = true;
};

// A condition on `produtos` for the search window: "apagado" excluded,
// values bound in order.
struct FiltroProdutos {
    QString where;
    QVariantList values;
};

struct Busca {
    std::optional<ProdutoCadastro> produto;  // exactly one product
    std::optional<FiltroProdutos> varios;    // several: the search window opens on them
};

// Order keys of the search window: F8, F7, F9, F6.
enum class OrdemBusca { Descricao, Referencia, Marca, Similar };

// The ordering column as lists sort and compare it: byte by byte on both
// engines, as the catalogue's ordering indexes are built (PostgreSQL would
// otherwise use the database's locale, unlike SQLite, and could not range
// over the index while the operator types).
QString coluna_da_ordem(const data::Connection& db, OrdemBusca ordem);

// The filter the search window applies when nothing begins with what the
// operator typed: every typed word begins a word of the product's texts,
// within the filter handed over by the caller when there is one.
FiltroProdutos filtro_texto(const QString& digitado, const std::optional<FiltroProdutos>& entregue,
                            data::Engine engine);

class ProductLookup {
public:
    explicit ProductLookup(data::Connection& shared) : db_(shared) {}

    // busca_produto: nothing in both fields when no product answers.
    Busca busca_produto(const QString& texto);

    std::optional<ProdutoCadastro> por_codigo(int codigo);
    // The product a recorded sale names, deleted since or not.
    std::optional<ProdutoCadastro> do_historico(int codigo);
    std::optional<ProdutoCadastro> por_codigo_balanca(int codigoBalanca);

    // Products of the filter in the window's order (code breaks ties).
    std::vector<ProdutoCadastro> lista(const FiltroProdutos& filtro, OrdemBusca ordem, int limite);
    // The first product of the filter, in that order, whose ordering column
    // begins with the typed text (as typed, case counts).
    std::optional<ProdutoCadastro> primeiro_que_comeca(const FiltroProdutos& filtro, OrdemBusca ordem,
                                                       const QString& digitado);
    // Products sharing the similarity code.
    std::vector<ProdutoCadastro> similares(const QString& similar);

private:
    std::optional<ProdutoCadastro> um_por(const QString& condicao, const QVariant& valor);
    // The same, deleted products included.
    std::optional<ProdutoCadastro> um_qualquer(const QString& condicao, const QVariant& valor);
    // One product, several (filter kept) or none.
    std::optional<Busca> pelo(const FiltroProdutos& filtro);

    data::Connection& db_;
};

} // namespace kv::sale
