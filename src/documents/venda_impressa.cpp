/*
 * Loads one recorded sale for printing. ler_venda_impressa reads the `cupom` row and stops with
 * nothing when it is missing. The heading is read next, with the customer's record, the staff
 * names, the `cupom9` identifiers and the `cupom10` delivery address, and the detail tables
 * follow, each keyed by the sale number. The member functions then derive totals and per-item net
 * values from the loaded fields without querying again.
 */
#include "documents/venda_impressa.h"

#include "core/rounding.h"
#include "data/operators/operator_directory.h"
#include "documents/leitura_documentos.h"

namespace kv::documents {

// Copies the customer record field by field into the heading's flat fields, then resolves the
// attendant's and the salesperson's names. The heading's codigo, atendente and vendedor must
// already be set, since they are the lookup keys.
void ler_pessoas(data::Connection& shared, CabecalhoVenda& v)
{
    const ClienteDocumento cliente = ler_cliente_documento(shared, v.codigo);
    v.nome_cliente = cliente.nome;
    v.telefone = cliente.telefone;
    v.cnpj = cliente.cnpj;
    v.ie = cliente.ie;
    v.endereco = cliente.endereco;
    v.nro = cliente.numero;
    v.complemento = cliente.complemento;
    v.cidade = cliente.cidade;
    v.uf = cliente.uf;
    v.email = cliente.email;
    v.bairro = cliente.bairro;
    v.cep = cliente.cep;
    data::OperatorDirectory funcionarios(shared);
    // A code with no operator gives an empty name rather than a failure, so a heading always gets
    // both name fields.
    const auto nome_funcionario = [&](int codigo) { return funcionarios.nome(codigo).value_or(QString()); };
    v.nomeatendente = nome_funcionario(v.atendente);
    v.nomevendedor = nome_funcionario(v.vendedor);
}

namespace {

void ler_cabecalho(data::Connection& shared, const data::Row& c, VendaImpressa& v)
{
    v.numero = c.to_int64("numero");
    v.data = c.toDate("data");
    v.hora = c.toTime("hora");
    v.codigo = c.toInt("codigo");
    v.atendente = c.toInt("atendente");
    v.vendedor = c.toInt("vendedor");
    v.produtos = c.toDouble("produtos");
    v.servicos = c.toDouble("servicos");
    v.desconto = c.toDouble("desconto");
    v.encargos = c.toDouble("encargos");
    v.despesas = c.toDouble("despesas");
    v.total = c.toDouble("total");
    v.arredondamento = c.toDouble("arredondamento");
    v.vl_frete = c.toDouble("vl_frete");
    v.taxa_desc_total = c.toDouble("taxa_desc_total");

    // This must come after the codes above are read from the row, because it looks people up by
    // them.
    ler_pessoas(shared, v);

    // The identifiers row is optional; without it all four pairs stay empty. The columns are
    // numbered from one, so slot 0 reads id1 and descricao_id1.
    if (const auto ids = shared.query_row(QStringLiteral("select * from cupom9 where numero=?"), {v.numero})) {
        for (int i = 0; i < 4; ++i) {
            v.id[i] = ids->toString(QStringLiteral("id%1").arg(i + 1));
            v.descricao_id[i] = ids->toString(QStringLiteral("descricao_id%1").arg(i + 1));
        }
    }
    // With no delivery row the four delivery fields stay empty.
    if (const auto e = shared.query_row(QStringLiteral("select * from cupom10 where numero=?"), {v.numero})) {
        v.enderecoentrega = e->toString("enderecoentrega");
        v.bairroentrega = e->toString("bairroentrega");
        v.cidadeentrega = e->toString("cidadeentrega");
        v.obsentrega = e->toString("obsentrega");
    }
}

void ler_detalhes(data::Connection& shared, VendaImpressa& v)
{
    // The sale number is bound once and reused as the parameter of every detail query.
    const QVariantList numero{v.numero};
    // Items keep the order they were recorded in; an item whose product
    // left the catalogue still prints, with blanks for the product's values.
    for (const data::Row& r : shared.query(
             QStringLiteral("select i.item,i.codigo,i.qtde,i.valor,i.desconto,p.ref,p.descricao,p.un,p.marca,"
                            "p.barra,p.linha,a.descricao_alternativa from cupom1 i "
                            "left join produtos p on p.codigo=i.codigo "
                            "left join cupom13 a on a.numero=i.numero and a.item=i.item "
                            "where i.numero=? order by i.item"),
             numero))
        v.itens.push_back({r.to_int64("item"), r.toInt("codigo"), r.toString("ref"), r.toString("descricao"),
                           r.toString("un"), r.toString("marca"), r.toString("barra"), r.toString("linha"),
                           r.toDouble("qtde"), r.toDouble("valor"), r.toDouble("desconto"),
                           r.toString("descricao_alternativa")});
    // cupom2 has no key of its own: the engine's row order is the order
    // the closing wrote them in.
    for (const data::Row& r : shared.query(
             QStringLiteral("select forma,venc,valor,evento,dup,numero_do_vale from cupom2 where numero=?"), numero))
        v.pagamentos.push_back({r.toString("forma"), r.toDate("venc"), r.toDouble("valor"), r.toInt("evento"),
                                r.toString("dup"), r.toString("numero_do_vale")});
    // Services, payments and vouchers carry no order by, so they follow whatever order the engine
    // returns.
    for (const data::Row& r :
         shared.query(QStringLiteral("select codigo,descricao,vlliquido from cupom3 where numero=?"), numero))
        v.linhas_servico.push_back({r.toInt("codigo"), r.toString("descricao"), r.toDouble("vlliquido")});
    // Deliveries and returns are ordered by item number; a return's item is matched to the sale's
    // items through item().
    for (const data::Row& r : shared.query(
             QStringLiteral("select ref,descricao,un,marca,qtde,data_para_entregar,hora_para_entrega from cupom11 "
                            "where numero=? order by item"),
             numero))
        v.entregas.push_back({r.toString("ref"), r.toString("descricao"), r.toString("un"), r.toString("marca"),
                              r.toDouble("qtde"), r.toDate("data_para_entregar"), r.toTime("hora_para_entrega")});
    for (const data::Row& r : shared.query(
             QStringLiteral("select item,qtde_devolvida from cupom14 where numero=? order by item"), numero))
        v.devolucoes.push_back({r.to_int64("item"), r.toDouble("qtde_devolvida")});
    for (const data::Row& r : shared.query(QStringLiteral("select documento,valor from cupom6 where numero=?"), numero))
        v.vales.push_back({r.toString("documento"), r.toDouble("valor")});
}

} // namespace

// Both sums are rounded to two places by core::round_nbr5891; the per-item values below are not
// rounded.
double VendaImpressa::vl_descontos_geral() const { return core::round_nbr5891(desconto + arredondamento, 2); }

double VendaImpressa::vl_total_geral() const
{
    return core::round_nbr5891(produtos + servicos + encargos + despesas - desconto - arredondamento, 2);
}

double VendaImpressa::valor_liquido_unitario(const ItemVendido& i) const
{
    // Applies the item's percent and then the sale-wide percent: a price of 10 with 10% and 5%
    // gives 10 × 0.9 × 0.95 = 8.55.
    return i.valor * (1 - i.desconto / 100) * (1 - taxa_desc_total / 100);
}

// Three of the item above make 25.65, still unrounded.
double VendaImpressa::total_liquido(const ItemVendido& i) const { return i.qtde * valor_liquido_unitario(i); }

QString VendaImpressa::descricao_impressa(const ItemVendido& i)
{
    return i.descricao_alternativa.trimmed().isEmpty() ? i.descricao : i.descricao_alternativa;
}

// Linear search that returns the first item with that number, or nullptr when none has it. The
// pointer refers into itens, so any change to that vector can leave it dangling.
const ItemVendido* VendaImpressa::item(qint64 numero_item) const
{
    for (const ItemVendido& i : itens)
        if (i.item == numero_item)
            return &i;
    return nullptr;
}

std::optional<VendaImpressa> ler_venda_impressa(data::Connection& shared, qint64 numero)
{
    // No cupom row means no sale, and no detail query runs.
    const auto cupom = shared.query_row(QStringLiteral("select * from cupom where numero=?"), {numero});
    if (!cupom)
        return std::nullopt;
    VendaImpressa v;
    ler_cabecalho(shared, *cupom, v);
    ler_detalhes(shared, v);
    return v;
}

} // namespace kv::documents
