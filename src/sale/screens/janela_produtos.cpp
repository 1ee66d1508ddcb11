/*
 * Reads pages of the product list through `ProductLookup::lista`, narrowing the caller's filter
 * with extra conditions. `inicio` returns the first page. `a_partir_de` returns the page after a
 * given product: it looks up that product's value in the order's column and uses its code to break
 * ties between equal values. `complementos` fetches the extra reference and NCM columns for a
 * whole page in one query, keyed by product code.
 */
#include "sale/screens/janela_produtos.h"

#include <QStringList>

namespace kv::sale {

std::vector<ProdutoCadastro> JanelaProdutos::inicio(const FiltroProdutos& filtro, OrdemBusca ordem, int quantos)
{
    return produtos_.lista(filtro, ordem, quantos);
}

std::vector<ProdutoCadastro> JanelaProdutos::a_partir_de(const FiltroProdutos& filtro, OrdemBusca ordem, int codigo,
                                                       bool incluindo, int quantos)
{
    // The marker is the value the given product has in the order's column. A later product has a
    // greater value, or the same value and a greater code.
    const QString coluna = coluna_da_ordem(db_, ordem);
    const std::optional<data::Row> marco =
        db_.query_row(QStringLiteral("select %1 as valor from produtos where codigo=?").arg(coluna), {codigo});
    // A code that is not a product gives no row here, so the page is empty.
    if (!marco)
        return {};
    // The caller's filter goes inside parentheses so an "or" in it cannot swallow the added
    // condition. Its values come first, matching the order of the placeholders.
    const auto dentro = [&](const QString& condicao, const QVariantList& valores) {
        return FiltroProdutos{u'(' + filtro.where + QStringLiteral(") and ") + condicao.arg(coluna),
                              filtro.values + valores};
    };
    const QString codigoSegue = incluindo ? QStringLiteral("codigo>=?") : QStringLiteral("codigo>?");
    // In "order by column, codigo" SQLite puts the products without the
    // column (null) first, PostgreSQL last. Each part is read alone, as a
    // range the column's index answers; an "or" of them would make the
    // engines walk the whole table.
    const bool nulosPrimeiro = db_.engine() == data::Engine::SQLite;
    const bool marcoNulo = marco->isNull("valor");
    // Example: marker value "B" and code 40, not including. The condition is "col>=? and (col>? or
    // codigo>?)" with the values B, B, 40. That reads the products at "B" with code 41 on, then
    // those above "B".
    std::vector<ProdutoCadastro> pagina =
        marcoNulo ? produtos_.lista(dentro(QStringLiteral("%1 is null and ") + codigoSegue, {codigo}), ordem, quantos)
                  : produtos_.lista(dentro(QStringLiteral("%1>=? and (%1>? or ") + codigoSegue + u')',
                                           {marco->value("valor"), marco->value("valor"), codigo}),
                                    ordem, quantos);
    // A short page means its part of the order ran out, so the other part is read from its start.
    // On SQLite the nulls of a null marker are followed by the non-null values. On PostgreSQL the
    // values of a non-null marker are followed by the nulls. In the remaining two cases the
    // marker's part is already last.
    if (int(pagina.size()) < quantos && marcoNulo == nulosPrimeiro) {
        const std::vector<ProdutoCadastro> resto =
            produtos_.lista(dentro(marcoNulo ? QStringLiteral("%1 is not null") : QStringLiteral("%1 is null"), {}),
                            ordem, quantos - int(pagina.size()));
        pagina.insert(pagina.end(), resto.begin(), resto.end());
    }
    return pagina;
}

std::unordered_map<int, ComplementoProduto> JanelaProdutos::complementos(const std::vector<ProdutoCadastro>& produtos)
{
    std::unordered_map<int, ComplementoProduto> out;
    // An empty page returns without a query, so no "in ()" with an empty list is ever sent.
    if (produtos.empty())
        return out;
    QVariantList codigos;
    for (const ProdutoCadastro& p : produtos)
        codigos << p.codigo;
    // One placeholder per code, so three products give "in (?,?,?)".
    const QStringList marcas(codigos.size(), QStringLiteral("?"));
    for (const data::Row& r :
         db_.query(QStringLiteral("select codigo, ref1, ref2, ref3, ref4, ncm from produtos where codigo in (%1)")
                       .arg(marcas.join(u',')),
                   codigos))
        out[r.toInt("codigo")] = {r.toString("ref1"), r.toString("ref2"), r.toString("ref3"), r.toString("ref4"),
                                  r.toString("ncm")};
    return out;
}

QString JanelaProdutos::texto_aplicacao(int codigo)
{
    return db_.scalar(QStringLiteral("select produto from produtos where codigo=?"), {codigo}).toString();
}

} // namespace kv::sale
