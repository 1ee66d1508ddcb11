/*
 * Turns the rows of one sale, pre-sale, customer or terminal into the plain structs the 80-mm
 * documents print, with one query per table and every value passed as a bound parameter.
 * ler_venda_documento is the hub. It reads the `cupom` header, then calls ler_cliente_documento,
 * the salesperson lookup, ler_itens and ler_pagamentos. It fills the delivery and identifiers only
 * when their rows exist. The other readers each take one table keyed by the sale number and return
 * its rows as a list, empty when there are none. Settings come from the local connection's `path`
 * row, and the terms come from a file beside the shop's data.
 */
#include "documents/leitura_documentos.h"

#include "core/windows_1252.h"

#include "core/rounding.h"
#include "data/operators/operator_directory.h"

#include <QHash>
#include <QStringDecoder>

namespace kv::documents {

// The grand total is recomputed from the parts instead of using the stored `total`: products plus
// services, charges and expenses, less discount and rounding, rounded to two places. For example,
// 100 + 20 + 5 + 0 − 10 − 0.01 gives 114.99. `vl_frete` is not part of the sum.
double VendaDocumento::vl_total_geral() const
{
    return core::round_nbr5891(produtos + servicos + encargos + despesas - desconto - arredondamento, 2);
}

// Always returns a struct carrying `codigo`, so a bare code can still be printed. Every other
// field is filled only when the row exists.
ClienteDocumento ler_cliente_documento(data::Connection& shared, int codigo)
{
    ClienteDocumento cliente;
    cliente.codigo = codigo;
    const std::optional<data::Row> row =
        shared.query_row(QStringLiteral("select * from cliente where codigo=?"), {codigo});
    if (!row)
        return cliente;
    // Set only here, after the row was found, so it tells a registered customer from a code with
    // no row.
    cliente.cadastrado = true;
    cliente.nome = row->toString(QStringLiteral("nome"));
    cliente.endereco = row->toString(QStringLiteral("endereco"));
    cliente.numero = row->toString(QStringLiteral("numero"));
    cliente.complemento = row->toString(QStringLiteral("complemento"));
    cliente.bairro = row->toString(QStringLiteral("bairro"));
    cliente.cidade = row->toString(QStringLiteral("cidade"));
    cliente.uf = row->toString(QStringLiteral("uf"));
    cliente.cep = row->toString(QStringLiteral("cep"));
    // The table's column is `fone`, not `telefone`.
    cliente.telefone = row->toString(QStringLiteral("fone"));
    cliente.cnpj = row->toString(QStringLiteral("cnpj"));
    cliente.ie = row->toString(QStringLiteral("ie"));
    cliente.email = row->toString(QStringLiteral("email"));
    return cliente;
}

namespace {

// Yields an empty string when the directory has no such operator, so documents print a blank name
// instead of failing.
QString nome_funcionario(data::Connection& shared, int codigo)
{
    return data::OperatorDirectory(shared).nome(codigo).value_or(QString());
}

// The items of sale `numero`, in item order. Alternative descriptions from `cupom13` are first
// loaded into a hash keyed by item number, then attached to each `cupom1` row. An item without one
// gets an empty string from QHash::value. The left join keeps items whose product row is gone,
// with empty product texts.
QList<ItemDocumento> ler_itens(data::Connection& shared, qint64 numero)
{
    QHash<qint64, QString> alternativas;
    for (const data::Row& row :
         shared.query(QStringLiteral("select item,descricao_alternativa from cupom13 where numero=?"), {numero}))
        alternativas.insert(row.to_int64(QStringLiteral("item")),
                            row.toString(QStringLiteral("descricao_alternativa")));

    QList<ItemDocumento> itens;
    for (const data::Row& row : shared.query(
             QStringLiteral("select c.item,c.codigo,c.qtde,c.valor,c.desconto,p.barra,p.ref,p.descricao,p.un,p.marca "
                            "from cupom1 c left join produtos p on p.codigo=c.codigo where c.numero=? order by c.item"),
             {numero})) {
        ItemDocumento item;
        item.codigo = row.toInt(QStringLiteral("codigo"));
        item.qtde = row.toDouble(QStringLiteral("qtde"));
        item.valor = row.toDouble(QStringLiteral("valor"));
        item.desconto = row.toDouble(QStringLiteral("desconto"));
        item.barra = row.toString(QStringLiteral("barra"));
        item.ref = row.toString(QStringLiteral("ref"));
        item.descricao = row.toString(QStringLiteral("descricao"));
        item.un = row.toString(QStringLiteral("un"));
        item.marca = row.toString(QStringLiteral("marca"));
        item.descricao_alternativa = alternativas.value(row.to_int64(QStringLiteral("item")));
        itens << item;
    }
    return itens;
}

QList<PagamentoDocumento> ler_pagamentos(data::Connection& shared, qint64 numero)
{
    struct Forma {
        bool imprimeadicional = false;
        bool imprimetermo = false;
    };
    // Rows arrive in descending code and insert overwrites, so for a repeated description the
    // lowest code's flags are the ones kept. For example, codes 7 and 3 both named "DINHEIRO" keep
    // code 3. Note that the column is `imprimirtermo`, while the field is `imprimetermo`.
    QHash<QString, Forma> formas;
    // The first form of a description, as the data module's lookup finds it.
    for (const data::Row& row : shared.query(
             QStringLiteral("select descricao,imprimeadicional,imprimirtermo from formas order by codigo desc")))
        formas.insert(row.toString(QStringLiteral("descricao")),
                      {row.toBool(QStringLiteral("imprimeadicional")), row.toBool(QStringLiteral("imprimirtermo"))});

    // `cupom2` has no key: its lines come back in the order the closing
    // wrote them, which is the order the sale lists them.
    QList<PagamentoDocumento> pagamentos;
    for (const data::Row& row :
         shared.query(QStringLiteral("select forma,dup,venc,valor,evento from cupom2 where numero=?"), {numero})) {
        PagamentoDocumento pagamento;
        pagamento.forma = row.toString(QStringLiteral("forma"));
        pagamento.dup = row.toString(QStringLiteral("dup"));
        pagamento.venc = row.toDate(QStringLiteral("venc"));
        pagamento.valor = row.toDouble(QStringLiteral("valor"));
        pagamento.evento = row.toInt(QStringLiteral("evento"));
        // Forms are matched by description, not code. A line whose form is not in `formas` gets a
        // default Forma, so both flags are false.
        const Forma forma = formas.value(pagamento.forma);
        pagamento.imprimeadicional = forma.imprimeadicional;
        pagamento.imprimetermo = forma.imprimetermo;
        pagamentos << pagamento;
    }
    return pagamentos;
}

} // namespace

// Returns nothing only when the `cupom` header is missing. Otherwise every sub-list is read even
// if it comes back empty. The customer is taken from the header's `codigo` column.
std::optional<VendaDocumento> ler_venda_documento(data::Connection& shared, qint64 numero)
{
    const std::optional<data::Row> cupom =
        shared.query_row(QStringLiteral("select * from cupom where numero=?"), {numero});
    if (!cupom)
        return std::nullopt;
    VendaDocumento venda;
    venda.numero = numero;
    venda.data = cupom->toDate(QStringLiteral("data"));
    venda.hora = cupom->toTime(QStringLiteral("hora"));
    venda.vendedor = cupom->toInt(QStringLiteral("vendedor"));
    venda.nome_vendedor = nome_funcionario(shared, venda.vendedor);
    venda.cliente = ler_cliente_documento(shared, cupom->toInt(QStringLiteral("codigo")));
    venda.produtos = cupom->toDouble(QStringLiteral("produtos"));
    venda.servicos = cupom->toDouble(QStringLiteral("servicos"));
    venda.desconto = cupom->toDouble(QStringLiteral("desconto"));
    venda.encargos = cupom->toDouble(QStringLiteral("encargos"));
    venda.despesas = cupom->toDouble(QStringLiteral("despesas"));
    venda.vl_frete = cupom->toDouble(QStringLiteral("vl_frete"));
    venda.arredondamento = cupom->toDouble(QStringLiteral("arredondamento"));
    venda.total = cupom->toDouble(QStringLiteral("total"));
    venda.itens = ler_itens(shared, numero);
    venda.pagamentos = ler_pagamentos(shared, numero);

    // Filled only when the sale has a `cupom10` row; otherwise `entrega` keeps its default.
    if (const auto entrega = shared.query_row(
            QStringLiteral("select enderecoentrega,bairroentrega,cidadeentrega,obsentrega from cupom10 where numero=?"),
            {numero}))
        venda.entrega = {entrega->toString(QStringLiteral("enderecoentrega")),
                         entrega->toString(QStringLiteral("bairroentrega")),
                         entrega->toString(QStringLiteral("cidadeentrega")),
                         entrega->toString(QStringLiteral("obsentrega"))};

    // Four caption/value pairs are read from columns descricao_id1..4 and id1..4; for example, n =
    // 0 reads descricao_id1 and id1. They stay at their defaults when there is no `cupom9` row.
    if (const auto ids = shared.query_row(QStringLiteral("select * from cupom9 where numero=?"), {numero}))
        for (int n = 0; n < 4; ++n)
            venda.identificadores[n] = {ids->toString(QStringLiteral("descricao_id%1").arg(n + 1)),
                                        ids->toString(QStringLiteral("id%1").arg(n + 1))};
    return venda;
}

// Delivery lines from `cupom11` in item order, carrying only quantity, reference and description.
QList<ItemEntregaDocumento> ler_itens_entrega(data::Connection& shared, qint64 numero)
{
    QList<ItemEntregaDocumento> itens;
    for (const data::Row& row : shared.query(
             QStringLiteral("select qtde,ref,descricao from cupom11 where numero=? order by item"), {numero}))
        itens << ItemEntregaDocumento{row.toDouble(QStringLiteral("qtde")), row.toString(QStringLiteral("ref")),
                                      row.toString(QStringLiteral("descricao"))};
    return itens;
}

// The vouchers of the sale from `cupom6`, in whatever order the query returns them, since it has
// no ORDER BY.
QList<ValeDocumento> ler_vales(data::Connection& shared, qint64 numero)
{
    QList<ValeDocumento> vales;
    for (const data::Row& row :
         shared.query(QStringLiteral("select documento,valor from cupom6 where numero=?"), {numero}))
        vales << ValeDocumento{row.toString(QStringLiteral("documento")), row.toDouble(QStringLiteral("valor"))};
    return vales;
}

// The returned quantities from `cupom14`, with the sold item's value and product texts. The left
// joins keep each `cupom14` row even when its item or product row is missing.
QList<DevolucaoDocumento> ler_devolucoes(data::Connection& shared, qint64 numero)
{
    QList<DevolucaoDocumento> devolucoes;
    for (const data::Row& row : shared.query(
             QStringLiteral("select d.qtde_devolvida,c.valor,p.descricao,p.ref,p.marca from cupom14 d "
                            "left join cupom1 c on c.item=d.item "
                            "left join produtos p on p.codigo=c.codigo where d.numero=? order by d.item"),
             {numero}))
        devolucoes << DevolucaoDocumento{
            row.toDouble(QStringLiteral("qtde_devolvida")), row.toDouble(QStringLiteral("valor")),
            row.toString(QStringLiteral("descricao")), row.toString(QStringLiteral("ref")),
            row.toString(QStringLiteral("marca"))};
    return devolucoes;
}

// The receivable titles settled in this sale: `cupom16` links the sale to `cr` rows by `cr_nro`,
// listed by title number. CNPJ and IE come from each title's customer, at one customer query per
// title.
QList<TituloDocumento> ler_titulos_pagos(data::Connection& shared, qint64 numero)
{
    QList<TituloDocumento> titulos;
    for (const data::Row& row : shared.query(
             QStringLiteral("select r.* from cupom16 t join cr r on r.nro=t.cr_nro where t.numero=? order by r.nro"),
             {numero})) {
        TituloDocumento titulo;
        titulo.data = row.toDate(QStringLiteral("data"));
        titulo.vencimento = row.toDate(QStringLiteral("vencimento"));
        titulo.dtbaixa = row.toDate(QStringLiteral("dtbaixa"));
        titulo.documento = row.toString(QStringLiteral("documento"));
        titulo.nome = row.toString(QStringLiteral("nome"));
        titulo.descricao = row.toString(QStringLiteral("descricao"));
        titulo.valor = row.toDouble(QStringLiteral("valor"));
        titulo.vlpgto = row.toDouble(QStringLiteral("vlpgto"));
        titulo.juro = row.toDouble(QStringLiteral("juro"));
        titulo.jurop = row.toDouble(QStringLiteral("jurop"));
        titulo.multa = row.toDouble(QStringLiteral("multa"));
        titulo.multap = row.toDouble(QStringLiteral("multap"));
        const ClienteDocumento cliente = ler_cliente_documento(shared, row.toInt(QStringLiteral("codigo")));
        titulo.cnpj = cliente.cnpj;
        titulo.ie = cliente.ie;
        titulos << titulo;
    }
    return titulos;
}

// A pre-sale header with its names resolved. Attendant and salesperson names come from the
// operator directory. The customer name comes from ler_cliente_documento and is empty when that
// customer has no row.
std::optional<PreVendaDocumento> ler_pre_venda_documento(data::Connection& shared, qint64 numero)
{
    const std::optional<data::Row> pre =
        shared.query_row(QStringLiteral("select numero,data,hora,atendente,vendedor,codigo,id from pre where numero=?"),
                         {numero});
    if (!pre)
        return std::nullopt;
    PreVendaDocumento pre_venda;
    pre_venda.numero = numero;
    pre_venda.data = pre->toDate(QStringLiteral("data"));
    pre_venda.hora = pre->toTime(QStringLiteral("hora"));
    pre_venda.atendente = pre->toInt(QStringLiteral("atendente"));
    pre_venda.vendedor = pre->toInt(QStringLiteral("vendedor"));
    pre_venda.codigo = pre->toInt(QStringLiteral("codigo"));
    pre_venda.id = pre->toString(QStringLiteral("id"));
    pre_venda.nome_atendente = nome_funcionario(shared, pre_venda.atendente);
    pre_venda.nome_vendedor = nome_funcionario(shared, pre_venda.vendedor);
    pre_venda.nome = ler_cliente_documento(shared, pre_venda.codigo).nome;
    return pre_venda;
}

// Reads the single `path` row of the local connection. When there is none, every setting keeps its
// default: no bar code, empty captions, no terms, profile 0 and no printer name.
AjustesDocumentos ler_ajustes_documentos(data::Connection& local)
{
    AjustesDocumentos ajustes;
    const std::optional<data::Row> path = local.query_row(QStringLiteral("select * from path"));
    if (!path)
        return ajustes;
    ajustes.codigo_de_barra = path->toBool(QStringLiteral("KV_Imprimir_Codigo_de_Barra_Comprovante"));
    // The four captions go to fixed slots. The terms KV_termo_cupom80mm_1..4 are appended only
    // when not blank, and they are kept untrimmed, so `termos_cupom` holds 0 to 4 entries with no
    // gaps. For example, setting only terms 1 and 3 gives a two-line list.
    for (int n = 0; n < 4; ++n) {
        ajustes.idpdv[n] = path->toString(QStringLiteral("idpdv%1").arg(n + 1));
        const QString termo = path->toString(QStringLiteral("KV_termo_cupom80mm_%1").arg(n + 1));
        if (!termo.trimmed().isEmpty())
            ajustes.termos_cupom << termo;
    }
    ajustes.perfil_impressora = path->toInt(QStringLiteral("KV_Impressora_modelo"));
    ajustes.impressora = path->toString(QStringLiteral("KV_Nome_Impressora_80mm"));
    return ajustes;
}

QStringList ler_termo_compromisso(const platform::DataFolderFiles& arquivos)
{
    // A page of terms; anything much larger is not one.
    constexpr qint64 kTamanhoMaximo = 64 * 1024;
    // The file is read with a 64 KiB limit. If nothing is read or the file is empty, there are no
    // lines.
    const std::optional<QByteArray> bytes = arquivos.read(QStringLiteral("documentos/termo.txt"), kTamanhoMaximo);
    if (!bytes || bytes->isEmpty())
        return {};
    QString texto = core::text_of_shop_file(*bytes);
    // CRLF becomes LF, and one trailing newline is dropped so the split yields no empty last line.
    // For example, "a\r\nb\r\n" gives [a, b]. Blank lines inside the text stay as empty entries,
    // and "a\n\n" gives [a, ""].
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (texto.endsWith(u'\n'))
        texto.chop(1);
    return texto.split(u'\n');
}

} // namespace kv::documents
