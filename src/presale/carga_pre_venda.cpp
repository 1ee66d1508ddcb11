/*
 * Loads a parked pre-sale or quote from the shop database into the terminal's working tables and
 * sale state. Both public entry points find the pre row and hand it to carregar. carregar checks
 * the conference, closes the record on the status it was read with, copies its item and payment
 * lines through copia and puts back reserved stock. Only then does it fill EstadoVenda and the
 * returned PreVendaCarregada. Every refusal beeps and shows a message before returning nullopt.
 */
#include "presale/carga_pre_venda.h"

#include "data/transaction.h"
#include "presale/codigos_pre_venda.h"
#include "presale/estoque_reservado.h"
#include "presale/linhas_pre_venda.h"

#include <QStringList>

namespace kv::presale {

namespace {

// Open statuses, a null status included, for queries on pre written without an alias.
const QString kAberta = QStringLiteral("(status is null or status in ('','A','C'))");

// n placeholders joined by commas: 3 gives "?,?,?", and 0 gives an empty text.
QString marcas(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

// "O" is an open quote and "P" a closed one; every other status is a pre-sale.
bool e_orcamento(const QString& status)
{
    return status == QLatin1String("O") || status == QLatin1String("P");
}

// Rows of a table without a key, in the order they were written.
QString ordem_de_insercao(data::Connection& db)
{
    // SQLite orders by rowid; any other engine orders by ctid.
    return db.engine() == data::Engine::SQLite ? QStringLiteral("rowid") : QStringLiteral("ctid");
}

// Copies the rows of a shop table into a working table, values bound.
void copia(data::Connection& de, data::Connection& para, const QString& origem, const QString& destino,
           const QStringList& colunas, qint64 nropre)
{
    const QString lista = colunas.join(QLatin1Char(','));
    // One insert text serves every row; the destination uses the source's column list, so both
    // tables must share those names.
    const QString insert =
        QStringLiteral("insert into %1 (%2) values(%3)").arg(destino, lista, marcas(int(colunas.size())));
    for (const data::Row& linha :
         de.query(QStringLiteral("select %1 from %2 where nropre=? order by %3")
                      .arg(lista, origem, ordem_de_insercao(de)),
                  {nropre})) {
        QVariantList valores;
        // Values are bound in the order of colunas, matching the placeholders built by marcas.
        for (const QString& coluna : colunas)
            valores << linha.value(coluna);
        para.exec(insert, valores);
    }
}

} // namespace

std::optional<PreVendaCarregada> CargaPreVenda::carregar_prevenda_codigo(const QString& codigo)
{
    std::optional<data::Row> pre;
    // Codes that are not parked-sale codes at all (Nenhum) also take the pre-sale path and are
    // searched as a plain id.
    if (tipo_codigo(codigo) == TipoCodigo::Orcamento) {
        pre = shared_.query_row(
            QStringLiteral("select * from pre where (id=? or identificador=?) and status='O' order by numero"),
            {codigo, codigo});
    } else {
        // id is tried before id1; when several records match, the lowest numero is taken.
        for (const char* coluna : {"id", "id1"}) {
            pre = shared_.query_row(QStringLiteral("select * from pre where %1=? and %2 order by numero")
                                        .arg(QLatin1String(coluna), kAberta),
                                    {codigo});
            if (pre)
                break;
        }
    }
    if (!pre) {
        alerts_.beep();
        alerts_.message(kPreVendaNaoEncontrada);
        return std::nullopt;
    }
    // With daBusca false, the record's delivery address is not copied into the sale state.
    return carregar(*pre, false);
}

std::optional<PreVendaCarregada> CargaPreVenda::carregar_prevenda(qint64 numero, bool recarregar)
{
    const auto pre = shared_.query_row(QStringLiteral("select * from pre where numero=?"), {numero});
    // Any status except "B" loads, quotes included; "B" loads only with recarregar.
    if (!pre || (pre->toString("status") == QLatin1String("B") && !recarregar)) {
        alerts_.beep();
        alerts_.message(kPreVendaNaoEncontrada);
        return std::nullopt;
    }
    return carregar(*pre, true);
}

std::optional<PreVendaCarregada> CargaPreVenda::carregar(const data::Row& encontrado, bool daBusca)
{
    const qint64 numero = encontrado.to_int64("numero");
    // Trimmed so a status stored with spaces compares as its letter; an empty status gets its own
    // condition below.
    const QString status = encontrado.toString("status").trimmed();
    const bool orcamento = e_orcamento(status);
    // Quotes skip the conference check, and an unapproved pre-sale is refused before any
    // transaction opens.
    if (!orcamento && config_.conferenciaAtiva && !encontrado.toBool("Conferencia_Aprovada")) {
        alerts_.beep();
        alerts_.message(kNaoConferida);
        return std::nullopt;
    }

    data::Transaction trabalho(local_, data::Transaction::Mode::Immediate);
    data::Transaction loja(shared_, data::Transaction::Mode::Immediate);
    // Closed on the status it was read with, before anything of it is read:
    // a terminal that loaded it meanwhile changed the status, and this load
    // stops with nothing done; one adding items waits for this commit.
    const QString fechado = orcamento ? QStringLiteral("P") : QStringLiteral("B");
    // "status=?" with '' would not match a null status, so an empty one gets its own condition.
    // Example: a record read as "A" is updated to "B" where status='A', touching one row; had
    // another terminal set "B" first, the update touches none.
    const qint64 fechou =
        status.isEmpty()
            ? shared_.exec(QStringLiteral("update pre set status=? where numero=? and (status is null or status='')"),
                           {fechado, numero})
            : shared_.exec(QStringLiteral("update pre set status=? where numero=? and status=?"),
                           {fechado, numero, status});
    if (fechou != 1) {
        alerts_.beep();
        alerts_.message(kPreVendaNaoEncontrada);
        return std::nullopt;
    }
    // The record is read again after closing, inside the transaction, so the values below are the
    // ones the close was made on; the row exists because the update touched it.
    const data::Row pre = *shared_.query_row(QStringLiteral("select * from pre where numero=?"), {numero});

    // All three working tables are emptied, but venda2 is not refilled.
    for (const char* tabela : {"venda", "venda1", "venda2"})
        local_.exec(QStringLiteral("delete from ") + QLatin1String(tabela));
    copia(shared_, local_, QStringLiteral("pre1"), QStringLiteral("venda"), colunas_item(), numero);
    QStringList pagamento = colunas_pagamento();
    // cupomtef is copied from pre2 on loading, although inserts_pagamentos does not write it.
    pagamento << QStringLiteral("cupomtef");
    copia(shared_, local_, QStringLiteral("pre2"), QStringLiteral("venda1"), pagamento, numero);

    // Still inside the shop transaction, so the close and the stock put back commit together.
    devolve_estoque_reservado(shared_, numero, clock_.now().date());
    // The shop commits first: if its commit throws, the working tables are never committed.
    loja.commit();
    trabalho.commit();

    // The sale state is filled only after both commits, so a refused or failed load leaves it
    // untouched.
    sale::EstadoVenda& v = venda_;
    v.Venda_Codigo_Cliente = QString::number(pre.toInt("codigo"));
    v.nomeCliente =
        shared_.scalar(QStringLiteral("select nome from cliente where codigo=?"), {pre.toInt("codigo")}).toString();
    for (int i = 0; i < 4; ++i)
        v.Venda_ID[i] = pre.toString(QStringLiteral("id%1").arg(i + 1));
    if (daBusca) {
        v.enderecoentrega = pre.toString("enderecoentrega");
        v.bairroentrega = pre.toString("bairroentrega");
        v.cidadeentrega = pre.toString("cidadeentrega");
        v.obsentrega = pre.toString("obsentrega");
    }
    v.Venda_Prevenda_Carregada_Numero = int(numero);
    v.tem_pre_venda = true;
    v.pre_venda_formas = pre.toBool("formas");
    v.pre_venda_Conferida = pre.toBool("Conferencia_Aprovada");
    v.data_pre_venda = pre.toDate("data");
    v.hora_pre_venda = pre.toTime("hora");
    // The checker's date and time are taken only when a checker is recorded.
    if (!pre.isNull("Conferente")) {
        v.Codigo_conferente = pre.toInt("Conferente");
        v.data_conferencia = pre.toDate("data_conferencia");
        v.hora_conferencia = pre.toTime("hora_conferencia");
    }

    PreVendaCarregada c;
    c.numero = numero;
    c.orcamento = orcamento;
    c.formas = v.pre_venda_formas;
    c.vendedor = pre.toInt("vendedor");
    // The seller's and customer's names are looked up after the commits, outside any transaction.
    c.nomeVendedor =
        shared_.scalar(QStringLiteral("select nome from funcion where codigo=?"), {c.vendedor}).toString();
    c.vlbruto = pre.toDouble("vlbruto");
    c.vldescontos = pre.toDouble("vldescontos");
    c.arredondamento = pre.toDouble("arredondamento");
    c.vlminimo = pre.toDouble("vlminimo");
    c.vldevolucao = pre.toDouble("vldevolucao");
    c.vlcr = pre.toDouble("vlcr");
    c.vlliquido = pre.toDouble("vlliquido");
    c.vlpgto = pre.toDouble("vlpgto");
    return c;
}

} // namespace kv::presale
