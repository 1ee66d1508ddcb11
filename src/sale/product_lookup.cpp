/*
 * Turns operator input and search-window requests into `produtos` queries and reads the rows into
 * ProdutoCadastro. Every read selects the same column list, quoted through the dialect, plus a
 * count of the product's promotions. busca_produto tries exact barcode, exact reference, reference
 * prefixes over ref to ref4 and then the word-prefix text search, and stops at the first step that
 * answers. pelo reads at most two rows to tell one product from several. lista and
 * primeiro_que_comeca serve the search window and order by coluna_da_ordem, with the code breaking
 * ties.
 */
#include "sale/product_lookup.h"

#include "data/catalogue/text_search.h"
#include "data/dialect.h"

#include <QStringList>

namespace kv::sale {

namespace {

// "similar" is a reserved word of PostgreSQL: names go through the dialect.
QString coluna(const data::Connection& db, const char* nome)
{
    return db.dialect().quote(QString::fromLatin1(nome));
}

QString colunas_do_produto(const data::Connection& db)
{
    QStringList out;
    for (const char* nome : {"codigo", "ref", "descricao", "un", "barra", "marca", "similar", "prateleira", "box",
                             "linha", "codigo_grupo", "venda", "custo", "desconto", "qtde", "minimo", "medio",
                             "data_ultima_compra", "data_ultima_venda", "vbcstret", "vicmsstret", "pst"})
        out << coluna(db, nome);
    // The correlated count lets produto_de set podeTerOferta: zero rows in `ofertas` means the
    // promotion query can be skipped later.
    out << QStringLiteral("(select count(*) from ofertas where ofertas.codigo=produtos.codigo) as ofertas");
    return out.join(QStringLiteral(", "));
}

const QString kNaoApagado = QStringLiteral("apagado is not true");

ProdutoCadastro produto_de(const data::Row& r)
{
    ProdutoCadastro p;
    p.codigo = r.toInt("codigo");
    p.ref = r.toString("ref");
    p.descricao = r.toString("descricao");
    p.un = r.toString("un");
    p.barra = r.toString("barra");
    p.marca = r.toString("marca");
    p.similar = r.toString("similar");
    p.prateleira = r.toString("prateleira");
    p.box = r.toString("box");
    p.linha = r.toString("linha");
    // A null group stays an empty optional instead of becoming group 0.
    if (!r.isNull("codigo_grupo"))
        p.codigoGrupo = r.toInt("codigo_grupo");
    p.venda = r.toDouble("venda");
    p.custo = r.toDouble("custo");
    p.desconto = r.toDouble("desconto");
    p.qtde = r.toDouble("qtde");
    p.minimo = r.toDouble("minimo");
    p.medio = r.toDouble("medio");
    p.dtCompra = r.toDate("data_ultima_compra");
    p.dtVenda = r.toDate("data_ultima_venda");
    p.vBCSTRet = r.toDouble("vbcstret");
    p.vICMSSTRet = r.toDouble("vicmsstret");
    p.pST = r.toDouble("pst");
    p.podeTerOferta = r.toInt("ofertas") > 0;
    return p;
}

bool tem_curinga(const QString& texto)
{
    // Must test the same three characters that prefixo_literal escapes, so the escape clause
    // appears exactly when backslashes are inserted.
    return texto.contains(u'%') || texto.contains(u'_') || texto.contains(u'\\');
}

// "column like ?" with the typed text as a prefix in which every character
// stands for itself. Plain text goes without an escape clause, which is the
// form the engines answer from the prefix indexes.
QString comeca_com(const QString& coluna, const QString& texto)
{
    // Example: "AB_1" gets "like ? escape '\\'" with "AB\_1%" bound; "AB1" gets plain "like ?"
    // with "AB1%".
    return coluna + (tem_curinga(texto) ? QStringLiteral(" like ? escape '\\'") : QStringLiteral(" like ?"));
}

QString prefixo_literal(const QString& texto)
{
    QString out;
    for (const QChar c : texto) {
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u'%';
}

const char* nome_da_ordem(OrdemBusca ordem)
{
    switch (ordem) {
    case OrdemBusca::Referencia: return "ref";
    case OrdemBusca::Marca: return "marca";
    case OrdemBusca::Similar: return "similar";
    case OrdemBusca::Descricao: break;
    }
    return "descricao";
}


} // namespace

QString coluna_da_ordem(const data::Connection& db, OrdemBusca ordem)
{
    return coluna(db, nome_da_ordem(ordem))
           + (db.engine() == data::Engine::PostgreSQL ? QStringLiteral(" collate \"C\"") : QString());
}

std::optional<ProdutoCadastro> ProductLookup::um_por(const QString& condicao, const QVariant& valor)
{
    return um_qualquer(condicao + QStringLiteral(" and ") + kNaoApagado, valor);
}

std::optional<ProdutoCadastro> ProductLookup::um_qualquer(const QString& condicao, const QVariant& valor)
{
    // Only one value is bound, so the condition must hold exactly one placeholder. With no order
    // by, the engine picks which matching row comes back.
    const std::optional<data::Row> r = db_.query_row(
        QStringLiteral("select %1 from produtos where %2 limit 1").arg(colunas_do_produto(db_), condicao), {valor});
    if (!r)
        return std::nullopt;
    return produto_de(*r);
}

std::optional<ProdutoCadastro> ProductLookup::por_codigo(int codigo)
{
    return um_por(QStringLiteral("codigo=?"), codigo);
}

std::optional<ProdutoCadastro> ProductLookup::do_historico(int codigo)
{
    return um_qualquer(QStringLiteral("codigo=?"), codigo);
}

std::optional<ProdutoCadastro> ProductLookup::por_codigo_balanca(int codigoBalanca)
{
    return um_por(QStringLiteral("codigo_balanca=?"), codigoBalanca);
}

std::optional<Busca> ProductLookup::pelo(const FiltroProdutos& filtro)
{
    // Limit 2 is enough to tell none, one and several apart without reading the whole match.
    const data::Rows rows =
        db_.query(QStringLiteral("select %1 from produtos where %2 limit 2").arg(colunas_do_produto(db_), filtro.where), filtro.values);
    if (rows.empty())
        return std::nullopt;
    if (rows.size() == 1)
        return Busca{produto_de(rows.front()), std::nullopt};
    // Several matches return the filter instead of rows, so the window can reopen it with its own
    // order and paging.
    return Busca{std::nullopt, filtro};
}

Busca ProductLookup::busca_produto(const QString& texto)
{
    // Empty text answers nothing, rather than every product through the prefix steps.
    if (texto.isEmpty())
        return {};
    // The exact barcode wins over the exact reference, and both win over prefixes.
    if (auto p = um_por(QStringLiteral("barra=?"), texto))
        return {p, std::nullopt};
    if (auto p = um_por(QStringLiteral("ref=?"), texto))
        return {p, std::nullopt};

    QStringList referencias;
    for (const char* coluna : {"ref", "ref1", "ref2", "ref3", "ref4"})
        referencias << comeca_com(QString::fromLatin1(coluna), texto);
    // The same escaped prefix is bound five times, once per reference column. No match falls
    // through to the text search; several matches open the window on this filter.
    if (auto b = pelo({kNaoApagado + QStringLiteral(" and (") + referencias.join(QStringLiteral(" or ")) + u')',
                       QVariantList(5, prefixo_literal(texto))}))
        return *b;

    if (auto b = pelo(filtro_texto(texto, std::nullopt, db_.engine())))
        return *b;
    return {};
}

FiltroProdutos filtro_texto(const QString& digitado, const std::optional<FiltroProdutos>& entregue,
                            data::Engine engine)
{
    const data::TextSearch palavras = data::product_text_search(digitado, engine);
    if (!entregue)
        return {kNaoApagado + QStringLiteral(" and (") + palavras.where + u')', palavras.values};
    // The caller's filter is parenthesised so an "or" inside it cannot bind across the word
    // conditions. Its values come first because its placeholders come first.
    return {u'(' + entregue->where + QStringLiteral(") and (") + palavras.where + u')',
            entregue->values + palavras.values};
}

std::vector<ProdutoCadastro> ProductLookup::lista(const FiltroProdutos& filtro, OrdemBusca ordem, int limite)
{
    QVariantList values = filtro.values;
    // The limit is the last placeholder, after the filter's values.
    values << limite;
    std::vector<ProdutoCadastro> out;
    for (const data::Row& r : db_.query(QStringLiteral("select %1 from produtos where %2 order by %3, codigo limit ?")
                                            .arg(colunas_do_produto(db_), filtro.where, coluna_da_ordem(db_, ordem)),
                                        values))
        out.push_back(produto_de(r));
    return out;
}

std::optional<ProdutoCadastro> ProductLookup::primeiro_que_comeca(const FiltroProdutos& filtro, OrdemBusca ordem,
                                                                  const QString& digitado)
{
    // A range on the ordering column: case counts, and "%" or "_" typed are
    // plain characters.
    const QString coluna = coluna_da_ordem(db_, ordem);
    QVariantList values = filtro.values;
    // Half-open range from the text to the text followed by U+FFFF. Example: "AB" admits "ABC" but
    // not "AC". Because it is a comparison and not a like, "%" and "_" need no escaping.
    values << digitado << digitado + QChar(0xFFFF);
    const std::optional<data::Row> r =
        db_.query_row(QStringLiteral("select %1 from produtos where (%2) and %3>=? and %3<? order by %3, codigo limit 1")
                         .arg(colunas_do_produto(db_), filtro.where, coluna),
                     values);
    if (!r)
        return std::nullopt;
    return produto_de(*r);
}

std::vector<ProdutoCadastro> ProductLookup::similares(const QString& similar)
{
    std::vector<ProdutoCadastro> out;
    // Deleted products are excluded and codes give the order. The product whose code is asked
    // about is itself among the results when it is not deleted.
    for (const data::Row& r :
         db_.query(QStringLiteral("select %1 from produtos where %2=? and %3 order by codigo")
                       .arg(colunas_do_produto(db_), coluna(db_, "similar"), kNaoApagado),
                   {similar}))
        out.push_back(produto_de(r));
    return out;
}

} // namespace kv::sale
