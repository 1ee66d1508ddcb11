/*
 * Finds the newest `cupom` whose first identifier in `cupom9` matches, and fills VendaRepetida
 * with its customer, salesperson and identifiers. It then appends the undeleted `cupom1` items to
 * the local `venda` table. Each item keeps the old price and discount through valores_unitarios
 * and takes its descriptive fields from today's register through do_historico, so deleted products
 * still come back. Codes with no register row at all go to semCadastro instead. Every shared read
 * finishes before the single local transaction that appends the lines.
 */
#include "sale/repete_venda.h"

#include "data/operators/operator_directory.h"
#include "data/transaction.h"
#include "sale/entrada_de_item.h"
#include "sale/totais_linha.h"
#include "sale/product_lookup.h"
#include "sale/venda_em_curso.h"

#include <QStringList>

namespace kv::sale {

namespace {

using Valores = ValoresLinha;

// One item of the old sale at its old price and discount, with what the
// shop knows of the product today (names, cost, stock, prices, place), even
// when it has been deleted since.
Valores linha_repetida(const data::Row& item, const ProdutoCadastro& produto, const VendaRepetida& venda,
                      int atendente, const QString& nome_atendente)
{
    const double qtde = item.toDouble("qtde");
    const double valor = item.toDouble("valor");
    const double descontop = item.toDouble("desconto");
    // Example: qtde 2 and valor 10 give bruto 20, and liquido is twice the unit net that
    // valores_unitarios derives from the discount percentage.
    const ValoresUnitarios unitarios = valores_unitarios(valor, descontop);
    Valores v = {
        {"codigo", item.toInt("codigo")},
        {"qtde", qtde},
        {"valor", valor},
        {"descontop", descontop},
        {"liquidou", unitarios.liquido},
        {"liquido", unitarios.liquido * qtde},
        {"desconto", unitarios.desconto},
        {"bruto", valor * qtde},
        {"mo", false},
        {"tipo", tipo_linha::Venda},
        {"codigo_atendente", atendente},
        {"nome_atendente", nome_atendente},
        {"codigo_vendedor", venda.vendedor},
        {"nome_vendedor", venda.nome_vendedor},
        {"custo", produto.custo},
        {"numero", produto.similar},
        {"ref", produto.ref},
        {"marca", produto.marca},
        {"descricao", produto.descricao},
        {"un", produto.un},
        {"barra", produto.barra},
        {"linha", produto.linha},
        {"estoque", produto.qtde},
        {"preco", produto.venda},
        {"minimo", preco_minimo(produto)},
        {"prateleira", produto.prateleira},
        {"box", produto.box},
    };
    return v;
}

} // namespace

QString aviso_sem_cadastro(const QList<int>& codigos)
{
    QStringList avisos;
    for (const int codigo : codigos)
        avisos << QStringLiteral("Produto %1 não encontrado no cadastro: não foi repetido !").arg(codigo);
    // An empty list gives an empty string, otherwise one line per code.
    return avisos.join(u'\n');
}

std::optional<VendaRepetida> repete_ultima_venda(data::Connection& shared, data::Connection& local,
                                                 const QString& identificacao)
{
    // The identification is trimmed both for the blank test and for the match, so surrounding
    // spaces never prevent a match.
    if (identificacao.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<data::Row> cupom = shared.query_row(
        QStringLiteral("select c.numero, c.codigo, c.nome_cliente, c.vendedor, c.atendente, "
                       "n.id1, n.id2, n.id3, n.id4 from cupom c join cupom9 n on n.numero=c.numero "
                       "where n.id1=? order by c.numero desc limit 1"),
        {identificacao.trimmed()});
    if (!cupom)
        return std::nullopt;

    VendaRepetida venda;
    venda.cupom = cupom->toInt("numero");
    venda.codigo_cliente = cupom->toInt("codigo");
    venda.nomeCliente = cupom->toString("nome_cliente");
    // A sale stored without a customer name takes the current name from `cliente`.
    if (venda.nomeCliente.isEmpty())
        venda.nomeCliente =
            shared.scalar(QStringLiteral("select nome from cliente where codigo=?"), {venda.codigo_cliente}).toString();
    venda.vendedor = cupom->toInt("vendedor");
    // A salesperson missing from the directory leaves the name empty; the same holds for the
    // attendant below.
    venda.nome_vendedor = data::OperatorDirectory(shared).nome(venda.vendedor).value_or(QString());
    for (int i = 0; i < 4; ++i)
        venda.ids[size_t(i)] = cupom->toString(QStringLiteral("id%1").arg(i + 1));
    const int atendente = cupom->toInt("atendente");
    const QString nome_atendente = data::OperatorDirectory(shared).nome(atendente).value_or(QString());

    const data::Rows itens = shared.query(
        QStringLiteral("select codigo, qtde, valor, desconto from cupom1 "
                       "where numero=? and apagado is not true order by item"),
        {venda.cupom});
    ProductLookup produtos(shared);
    std::vector<Valores> linhas;
    for (const data::Row& item : itens) {
        const int codigo = item.toInt("codigo");
        // do_historico ignores `apagado`, so only a product absent from `produtos` is left out.
        if (const std::optional<ProdutoCadastro> produto = produtos.do_historico(codigo))
            linhas.push_back(linha_repetida(item, *produto, venda, atendente, nome_atendente));
        else
            venda.semCadastro.append(codigo);
    }

    // Writing starts only after all shared reads, so a failing read leaves `venda` untouched.
    data::Transaction tx(local);
    for (const Valores& linha : linhas)
        acrescenta_linha_venda(local, linha);
    tx.commit();
    // Counts appended lines, not the old sale's items: codes in semCadastro are not included.
    venda.linhas = int(linhas.size());
    return venda;
}

} // namespace kv::sale
