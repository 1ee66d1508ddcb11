/*
 * Keeps the line being typed in memory, stores it as a row of `venda`, and recomputes the sale's
 * totals from that table. grava_item sends title lines to grava_titulo and product lines, once
 * checked, to grava_produto; both write through grava_linha, which inserts while linhaAtual_ is 0
 * and otherwise updates that rowid, and both then call soma and novoprod. produto loads a stored
 * row back and sets linhaAtual_, so the next store updates that row instead of adding one. soma
 * also keeps one voucher payment in `venda1` for each payable title line, through regrava_vales.
 */
#include "sale/venda_em_curso.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/catalogue/catalogue.h"
#include "data/transaction.h"
#include "sale/limites_item.h"
#include "sale/totais_linha.h"

#include <QStringList>

namespace kv::sale {

namespace {

using Valores = ValoresLinha;

// An invalid date, such as a default-constructed one, is bound as SQL null instead of an invalid
// date value.
QVariant data_ou_nula(const QDate& data)
{
    return data.isValid() ? QVariant(data) : QVariant();
}

// Money and quantities compared as the screen shows them, free of the last
// bits of a double.
qint64 milesimos(double value)
{
    // For example 0.1 + 0.2 gives 0.30000000000000004 and 0.3 gives 0.3, yet both become 300 here
    // and compare equal.
    return qRound64(value * 1000.0);
}

// Marks the `venda1` rows that soma writes for payable title lines, so that
// they are rewritten rather than added to on every recomputation.
const QString kMarcaValeTitulo = QStringLiteral("CP");

// The values to bind, texts cut to their columns' widths.
QVariantList valores_cabendo(const Valores& valores)
{
    QVariantList binds;
    // Only string values are cut, to the width of the column named by their pair; other values are
    // bound unchanged, in the same order as the column names.
    for (const auto& [coluna, valor] : valores)
        binds << (valor.typeId() == QMetaType::QString
                      ? QVariant(data::fit_to_column("venda", coluna.toStdString(), valor.toString()))
                      : valor);
    return binds;
}

} // namespace

void acrescenta_linha_venda(data::Connection& local, const Valores& valores)
{
    QStringList colunas;
    for (const auto& valor : valores)
        colunas << valor.first;
    // One placeholder per pair: three pairs give "insert into venda (a,b,c) values (?,?,?)".
    local.exec(QStringLiteral("insert into venda (%1) values (%2)")
                   .arg(colunas.join(u','), QStringList(colunas.size(), QStringLiteral("?")).join(u',')),
               valores_cabendo(valores));
}

bool VendaEmCurso::grava_linha(const Valores& valores)
{
    // A new line is appended and reported as stored.
    if (linhaAtual_ == 0) {
        acrescenta_linha_venda(db_, valores);
        return true;
    }
    QStringList atribuicoes;
    for (const auto& valor : valores)
        atribuicoes << valor.first + QStringLiteral("=?");
    QVariantList binds = valores_cabendo(valores);
    // The rowid is bound last to match the trailing "where rowid=?".
    binds << linhaAtual_;
    // No row affected means that rowid is gone, which grava_produto treats as the line having left
    // the sale.
    return db_.exec(QStringLiteral("update venda set %1 where rowid=?").arg(atribuicoes.join(u',')), binds) > 0;
}

bool VendaEmCurso::recusa(const QString& motivo)
{
    alerts_.beep();
    alerts_.message(motivo);
    return false;
}

bool VendaEmCurso::grava_item()
{
    // Title lines skip recusa_item and the totals checks; they are only re-formatted and written.
    if (item_.tipovenda == tipo_linha::RecebimentoTitulo || item_.tipovenda == tipo_linha::TituloPagar) {
        reformata_campos(item_);
        grava_titulo();
        return true;
    }
    // Whatever the screen let through, the line is checked before a number
    // of it is rounded or stored.
    if (const std::optional<QString> motivo = recusa_item(item_))
        return recusa(*motivo);
    // Rounding comes after the check, so recusa_item sees the numbers exactly as typed.
    reformata_campos(item_);
    return grava_produto();
}

bool VendaEmCurso::grava_produto()
{
    ItemVenda& it = item_;
    // aplica_unitarios also writes the unit discount and unit net into the item; they are stored
    // below as `desconto` and `liquidou`.
    const ValoresUnitarios unitarios = aplica_unitarios(it);
    const std::optional<TotaisLinha> totais = totais_linha(it, unitarios);
    // Empty only when a line total was typed over a unit net of zero, so no quantity can be
    // derived.
    if (!totais)
        return recusa(kSemPrecoParaQuantidade);
    if (const std::optional<QString> motivo = recusa_totais(totais->qtde, totais->bruto))
        return recusa(*motivo);
    // Only priced items are held to the minimum, compared in thousandths: minimum 10.00 against
    // unit net 9.50 gives 10000 > 9500, which needs Desconto access; with access granted the line
    // goes on after the beep.
    if (it.valor > 0 && milesimos(it.minimo) > milesimos(it.liquidoUnitario)) {
        alerts_.beep();
        if (!operador_.verifica_acesso(data::codigo_acesso::Desconto)) {
            alerts_.message(kNaoAutorizadoMinimo);
            return false;
        }
    }

    const QDateTime agora = clock_.now();
    // Customer return mode counts only while supplier return is off, so a line is never marked as
    // both.
    const bool devolvendo = devolucao_.has_value() && !devolucaoFornecedor_;
    // The pairs' order sets the column order of the insert or update.
    Valores v = {
        {"codigo", it.codigo},
        {"numero", it.similar},
        {"ref", it.ref},
        {"marca", core::remove_acentos(it.marca)},
        {"descricao", core::remove_acentos(it.descricao)},
        {"informacao_complementar", core::remove_acentos(it.complementos)},
        {"un", it.un},
        {"barra", it.barra},
        {"estoque", it.estoque},
        {"qtde", totais->qtde},
        {"valor", it.valor},
        {"descontop", it.descontop},
        {"liquidou", it.liquidoUnitario},
        {"liquido", totais->liquido},
        {"bruto", totais->bruto},
        {"preco", it.preco},
        {"minimo", it.minimo},
        {"desconto", it.descontoUnitario},
        {"custo", it.custo},
        {"prateleira", it.prateleira},
        {"box", it.box},
        {"promocao", it.promocao},
        {"codigo_atendente", operador_.atendente()},
        {"nome_atendente", operador_.nome_atendente()},
        {"codigo_vendedor", operador_.vendedor()},
        {"nome_vendedor", operador_.nome_vendedor()},
        {"tipo", devolvendo ? tipo_linha::Devolucao
                 : devolucaoFornecedor_ ? tipo_linha::DevolucaoFornecedor : it.tipovenda},
        {"data_entrega", it.entregar ? QVariant(it.dtEntrega.isValid() ? it.dtEntrega : agora.date()) : QVariant()},
        {"hora_entrega", it.entregar ? QVariant(it.hrEntrega.isValid() ? it.hrEntrega : agora.time()) : QVariant()},
        {"produto_nao_entregue", it.entregar},
        {"data_ultima_compra", data_ou_nula(it.dtCompra)},
        {"data_ultima_venda", data_ou_nula(it.dtVenda)},
        {"linha", it.linha},
        {"vBCSTRet", it.vBCSTRet},
        {"vICMSSTRet", it.vICMSSTRet},
        {"pST", it.pST},
        {"devolucao", devolvendo},
        {"devolucao_fornecedor", devolucaoFornecedor_},
    };
    // descricao_alternativa is written only when the description was edited; the flag is cleared
    // after a successful store.
    if (it.descricaoAlterada)
        v.append({"descricao_alternativa", core::remove_acentos(it.descricao)});
    if (it.serieVisivel)
        v.append({"serie", it.serie});
    if (it.codigoGrupo)
        v.append({"codigo_grupo", *it.codigoGrupo});
    // In customer return mode the line carries the sold item it reverses and that sale's customer.
    if (devolvendo) {
        v.append({"cupom", devolucao_->cupom});
        v.append({"numero_do_item_para_devolucao", devolucao_->item});
        v.append({"destino", devolucao_->destino});
        v.append({"codigocli", devolucao_->codigo_cliente});
        v.append({"nome_cliente", devolucao_->nomeCliente});
    }
    // This fails only on the update path, when the edited row no longer exists.
    if (!grava_linha(v)) {
        // The line being edited was deleted meanwhile: nothing was stored.
        novoprod();
        soma();
        return recusa(kItemForaDaVenda);
    }
    it.descricaoAlterada = false;
    soma();
    novoprod();
    return true;
}

std::optional<qint64> VendaEmCurso::linha_do_titulo(int codigo, int tipo)
{
    // The first matching row by rowid, so a title already in the sale is overwritten instead of
    // added twice; null when there is none.
    const QVariant linha =
        db_.scalar(QStringLiteral("select rowid from venda where codigo=? and tipo=? order by rowid"), {codigo, tipo});
    if (linha.isNull())
        return std::nullopt;
    return linha.toLongLong();
}

void VendaEmCurso::grava_titulo()
{
    ItemVenda& it = item_;
    aplica_unitarios(it);
    const bool receber = it.tipovenda == tipo_linha::RecebimentoTitulo;
    // A found rowid turns grava_linha into an update of that title line; 0 makes it an insert.
    linhaAtual_ = linha_do_titulo(it.codigo, it.tipovenda).value_or(0);
    grava_linha({
        {"codigo", it.codigo},
        {"ref", it.ref},
        {"descricao", core::remove_acentos(it.descricao)},
        {"estoque", 0.0},
        {"qtde", 1.0},
        {"serie", QString()},
        {"valor", it.valor},
        {"descontop", it.descontop},
        {"liquidou", it.liquidoUnitario},
        {"liquido", it.liquidoUnitario},
        {"bruto", receber ? it.valor : 0.0},
        {"preco", it.preco},
        {"minimo", it.minimo},
        {"desconto", it.descontoUnitario},
        {"promocao", false},
        {"codigo_atendente", operador_.atendente()},
        {"nome_atendente", operador_.nome_atendente()},
        {"codigo_vendedor", operador_.vendedor()},
        {"nome_vendedor", operador_.nome_vendedor()},
        {"tipo", it.tipovenda},
        {"codigocli", it.codigo_cliente},
        {"vl_juro", it.vlJuro},
        {"vl_multa", it.vlMulta},
    });
    soma();
    novoprod();
}

void VendaEmCurso::previa(bool saindoDoProduto)
{
    // A refused preview is reported, and the values out of limit are reset; the preview then goes
    // on with what remains.
    if (const std::optional<QString> motivo = recusa_previa(item_)) {
        recusa(*motivo);
        descarta_fora_do_limite();
    }
    // When the balance is known the quantity is clamped: balance 2 and 3 typed compare as 3000 >
    // 2000, so the quantity becomes 2.
    if (devolucao_ && !devolucaoFornecedor_ && devolucao_->saldo
        && milesimos(item_.qtde) > milesimos(*devolucao_->saldo)) {
        alerts_.message(kDevolucaoMaiorQueVenda);
        item_.qtde = *devolucao_->saldo;
    }
    // The namespace-qualified free function is called, not this member of the same name.
    kv::sale::previa(item_, saindoDoProduto);
}

// What the operator typed beyond what a line may hold goes back to what a
// new line starts with, so that the fields always show numbers.
void VendaEmCurso::descarta_fora_do_limite()
{
    // A default item supplies the starting values.
    const ItemVenda novo;
    ItemVenda& it = item_;
    if (numero_fora_do_limite(it.qtde) || it.qtde < 0)
        it.qtde = novo.qtde;
    // An out-of-range price falls back to the item's preco, not to the default.
    if (numero_fora_do_limite(it.valor) || it.valor < 0)
        it.valor = it.preco;
    if (numero_fora_do_limite(it.descontop) || it.descontop < 0 || it.descontop > 100)
        it.descontop = novo.descontop;
    // The subtotal has a larger bound, kMaiorTotal; the typed-total flag is dropped together with
    // the value.
    if (numero_fora_do_limite(it.subtotal, kMaiorTotal) || it.subtotal < 0) {
        it.subtotalDefinido = false;
        it.subtotal = novo.subtotal;
    }
}

void VendaEmCurso::novoprod()
{
    // Zeroing linhaAtual_ makes the next store an insert.
    item_ = ItemVenda{};
    linhaAtual_ = 0;
    // Supplier return mode lasts across lines; customer return mode lasts a single line.
    if (!devolucaoFornecedor_)
        devolucao_.reset();
}

bool VendaEmCurso::produto(qint64 linha)
{
    const std::optional<data::Row> row = db_.query_row(QStringLiteral("select * from venda where rowid=?"), {linha});
    if (!row)
        return false;
    // Only plain sale lines can be edited; title and other line types are refused with a message.
    if (row->toInt("tipo") != tipo_linha::Venda) {
        alerts_.message(kItemNaoAlteravel);
        return false;
    }
    // novoprod runs first because it zeroes linhaAtual_ and clears any customer return mode; the
    // rowid is set after it.
    novoprod();
    item_.novo = false;
    linhaAtual_ = linha;
    ItemVenda& it = item_;
    it.codigo = row->toInt("codigo");
    it.similar = row->toString("numero");
    it.ref = row->toString("ref");
    it.marca = row->toString("marca");
    it.barra = row->toString("barra");
    it.descricao = row->toString("descricao");
    it.descricaoProduto = it.descricao;
    it.complementos = row->toString("informacao_complementar");
    it.un = row->toString("un");
    it.serie = row->toString("serie");
    // Stored numbers are re-rounded by the same rules the fields use, and the line total comes
    // from `liquido`.
    it.estoque = regra3(row->toDouble("estoque"));
    it.qtde = regra3(row->toDouble("qtde"));
    it.valor = regra3(row->toDouble("valor"));
    it.descontop = regra2(row->toDouble("descontop"));
    it.liquidoUnitario = regra3(row->toDouble("liquidou"));
    it.preco = regra3(row->toDouble("preco"));
    it.minimo = regra2(row->toDouble("minimo"));
    it.descontoUnitario = regra2(row->toDouble("desconto"));
    it.custo = regra2(row->toDouble("custo"));
    it.total = regra2(row->toDouble("liquido"));
    it.prateleira = row->toString("prateleira");
    it.box = row->toString("box");
    it.linha = row->toString("linha");
    it.dtCompra = row->toDate("data_ultima_compra");
    it.dtVenda = row->toDate("data_ultima_venda");
    // codigoGrupo stays empty when the column is null.
    if (!row->isNull("codigo_grupo"))
        it.codigoGrupo = row->toInt("codigo_grupo");
    it.entregar = row->toBool("produto_nao_entregue");
    it.dtEntrega = row->toDate("data_entrega");
    it.hrEntrega = row->toTime("hora_entrega");
    it.promocao = row->toBool("promocao");
    it.vBCSTRet = row->toDouble("vBCSTRet");
    it.vICMSSTRet = row->toDouble("vICMSSTRet");
    it.pST = row->toDouble("pST");
    return true;
}

// Runs after every stored line, so the sums come from the engine in one row
// instead of the whole sale read back; the same statement tells whether any
// voucher of a payable title needs looking at.
const TotaisVenda& VendaEmCurso::soma()
{
    // This predicate is inserted through %1 into every sum: rows with either return flag count
    // only in `devolucao`, and all other rows only in the remaining sums.
    const QString devolvida = QStringLiteral("(devolucao is true or devolucao_fornecedor is true)");
    // Binds in placeholder order: four line types for cr, despesas, mo and titulos, then the
    // voucher form and mark for the subquery; coalesce turns an empty sale into zeros.
    const std::optional<data::Row> s = db_.query_row(
        QStringLiteral("select "
                       "coalesce(sum(case when %1 then bruto end), 0) as devolucao, "
                       "coalesce(sum(case when not %1 then bruto end), 0) as bruto, "
                       "coalesce(sum(case when not %1 then liquido end), 0) as liquido, "
                       "coalesce(sum(case when not %1 then qtde*desconto end), 0) as desconto, "
                       "coalesce(sum(case when not %1 then qtde*minimo end), 0) as minimo, "
                       "coalesce(sum(case when not %1 and tipo=? then liquido end), 0) as cr, "
                       "coalesce(sum(case when not %1 and tipo=? then liquido end), 0) as despesas, "
                       "coalesce(sum(case when not %1 and tipo=? then bruto end), 0) as mo, "
                       "count(case when not %1 and tipo=? then 1 end) as titulos, "
                       "(select count(*) from venda1 where forma=? and dup=?) as vales "
                       "from venda")
            .arg(devolvida),
        {tipo_linha::RecebimentoTitulo, tipo_linha::Despesas, tipo_linha::Servicos, tipo_linha::TituloPagar,
         kFormaValeCompras, kMarcaValeTitulo});
    TotaisVenda t;
    t.devolucao = s->toDouble("devolucao");
    t.bruto = s->toDouble("bruto");
    t.liquido = s->toDouble("liquido");
    t.desconto = s->toDouble("desconto");
    t.minimo = s->toDouble("minimo");
    t.cr = s->toDouble("cr");
    t.despesas = s->toDouble("despesas");
    t.mo = s->toDouble("mo");
    // For example, liquido 100.00 and devolucao 30.00 give 70.00 to pay.
    t.aPagar = regra2(t.liquido - t.devolucao);
    totais_ = t;
    // Leftover vouchers alone also trigger a rewrite, so vouchers of payable title lines that were
    // deleted get removed.
    if (s->toInt("titulos") > 0 || s->toInt("vales") > 0)
        regrava_vales();
    return totais_;
}

// One voucher payment per payable title line, written only when what is in
// `venda1` differs from what the lines ask for.
void VendaEmCurso::regrava_vales()
{
    const data::Rows titulos = db_.query(
        QStringLiteral("select codigo, liquido from venda where tipo=? and devolucao is not true "
                       "and devolucao_fornecedor is not true order by rowid"),
        {tipo_linha::TituloPagar});
    const data::Rows vales = db_.query(
        QStringLiteral("select numero, valor from venda1 where forma=? and dup=? order by rowid"),
        {kFormaValeCompras, kMarcaValeTitulo});
    // Lines and vouchers are paired in rowid order; each pair must share the code and number, and
    // the voucher value must equal minus the line's net in thousandths, so a line with net -50.00
    // matches a voucher of 50.00.
    bool iguais = titulos.size() == vales.size();
    for (size_t i = 0; iguais && i < titulos.size(); ++i)
        iguais = titulos[i].toString("codigo") == vales[i].toString("numero")
                 && milesimos(-titulos[i].toDouble("liquido")) == milesimos(vales[i].toDouble("valor"));
    if (iguais)
        return;
    // The old vouchers are deleted and the new ones inserted inside one transaction, committed at
    // the end.
    data::Transaction tx(db_);
    db_.exec(QStringLiteral("delete from venda1 where forma=? and dup=?"), {kFormaValeCompras, kMarcaValeTitulo});
    for (const data::Row& titulo : titulos) {
        // The sign is flipped, so a line net of -50.00 becomes a voucher of 50.00.
        const double valor = -titulo.toDouble("liquido");
        // Each voucher is due today, with evento 0 and pgto true, and its number is the title's
        // code.
        db_.exec(QStringLiteral("insert into venda1 (venc, valor, vlnominal, forma, evento, pgto, numero, dup) "
                                "values (?,?,?,?,0,?,?,?)"),
                 {clock_.today(), valor, valor, kFormaValeCompras, true, titulo.toString("codigo"),
                  kMarcaValeTitulo});
    }
    tx.commit();
}

void VendaEmCurso::limpa_venda()
{
    // All three working tables are emptied in one transaction, and then the in-memory item and
    // totals are reset.
    data::Transaction tx(db_);
    db_.exec(QStringLiteral("delete from venda"));
    db_.exec(QStringLiteral("delete from venda1"));
    db_.exec(QStringLiteral("delete from venda2"));
    tx.commit();
    novoprod();
    totais_ = TotaisVenda{};
}

void VendaEmCurso::descarta_linhas_vazias()
{
    // Rows with codigo 0 name no product.
    db_.exec(QStringLiteral("delete from venda where codigo=0"));
}

double VendaEmCurso::total_liquido()
{
    return db_.scalar(QStringLiteral("select sum(liquido) total from venda where devolucao is not true")).toDouble();
}

QString VendaEmCurso::rotulo_qtde()
{
    // An empty sale sums to null, then 0, and is shown as "0,00".
    return core::format_number(db_.scalar(QStringLiteral("select sum(qtde) qtde from venda")).toDouble(),
                               core::NumberRule::Dec2);
}

int VendaEmCurso::osnro()
{
    // Groups come in ascending osnro order, so the last group holds the highest value; -1 when
    // there are no lines or that group is null.
    const data::Rows grupos =
        db_.query(QStringLiteral("select osnro, count(osnro) from venda group by osnro order by osnro"));
    if (grupos.empty() || grupos.back().isNull("osnro"))
        return -1;
    return grupos.back().toInt("osnro");
}

double VendaEmCurso::valor_cp()
{
    // Sums `valor`, not `liquido`, of the payable title lines.
    return db_.scalar(QStringLiteral("select sum(valor) from venda where tipo=?"), {tipo_linha::TituloPagar})
        .toDouble();
}

} // namespace kv::sale
