/*
 * Turns a closing's context into SQL text appended to the batch file, one statement per row.
 * Statements that must change a row are also registered in the journal, with the message to use
 * when they don't. Values are interpolated through the sql_* and texto helpers. The shared
 * connection is read here for order status and product data, and is also used by the counter,
 * event and stock helpers built over it. compoe fixes the order: sale header, optional tables,
 * items with stock known beforehand, payments, agreement, orders, delivery and returned
 * quantities.
 */
#include "closing/composicao_fechamento.h"

#include "closing/codigos_documento.h"
#include "closing/fechamento_literais.h"
#include "core/zero_fill.h"
#include "data/ledger/tipos_movimento.h"

#include <QFileInfo>

namespace kv::closing {

using namespace literal;

// The clock is handed only to the event helper and is not kept. The counters, events and stock
// helpers all work over the same shared connection.
ComposicaoFechamento::ComposicaoFechamento(data::Connection& shared, const platform::Clock& clock,
                                           const platform::HostIdentity& host, const ContextoFechamento& contexto,
                                           data::BatchFile& lote, Journal& journal)
    : shared_(shared),
      host_(host),
      c_(contexto),
      lote_(lote),
      journal_(journal),
      contadores_(shared),
      eventos_(shared, clock, host),
      estoque_(shared)
{
}

// The lines arrive by value so that the service line can be appended to this copy alone.
void ComposicaoFechamento::compoe(std::vector<LinhaVenda> linhas, const std::vector<LinhaPagamento>& pagamentos)
{
    // cupom sees the lines before the service line is added, so its `servicos` column adds
    // terminal_valor_servico directly without counting the service twice.
    cupom(linhas);
    // The service charged is recorded as one more service line. It lives
    // only in this closing: a failed closing must leave nothing in the sale
    // that the next attempt would record a second time.
    if (c_.venda.terminal_codigo_servico > 0) {
        LinhaVenda servico;
        // The service takes the number after the last line: three sale lines give it item 4.
        servico.item = int(linhas.size()) + 1;
        servico.codigo = c_.venda.terminal_codigo_servico;
        servico.descricao = c_.venda.terminal_descricao_servico;
        servico.qtde = 1;
        servico.valor = servico.liquidou = servico.liquido = servico.bruto = c_.venda.terminal_valor_servico;
        servico.codigo_vendedor = c_.operadores.vendedor;
        servico.tipo = 9;
        linhas.push_back(servico);
    }
    identificadores();
    endereco_entrega();
    conferencia();
    vale_troco();
    // Every product code, the service's included, is handed to the stock helper before itens
    // writes the item statements.
    std::vector<qint64> produtos;
    for (const LinhaVenda& l : linhas)
        produtos.push_back(l.codigo);
    estoque_.conhece(produtos);
    itens(linhas);
    // `this->` is needed because the parameter named pagamentos hides the member function.
    this->pagamentos(pagamentos);
    convenio(linhas, pagamentos);
    ordens_servico();
    registro_entrega();
    quantidades_devolvidas(linhas);
}

void ComposicaoFechamento::cupom(const std::vector<LinhaVenda>& linhas)
{
    // Returned lines stay out of the totals but still mark devolveFornecedor. Lines of 100 in
    // goods and 30 of tipo 9 give produtos 70 and servicos 30 plus the terminal's service value.
    double bruto = 0;
    double maoDeObra = 0;
    bool devolveFornecedor = false;
    for (const LinhaVenda& l : linhas) {
        devolveFornecedor = devolveFornecedor || l.devolucao_fornecedor;
        if (l.devolvida())
            continue;
        bruto += l.bruto;
        if (l.tipo == 9)
            maoDeObra += l.bruto;
    }
    const ValoresPagamento& p = c_.pagamento;
    const bool fechaOS = p.tipo_operacao == sale::tipo_operacao::FechamentoOS;
    // `despesas` once: PostgreSQL refuses a column named twice.
    QString cabecalho = QStringLiteral(
        "insert into cupom (numero,data,hora,codigo,produtos,despesas,servicos,desconto,arredondamento,"
        "taxa_desc_total,encargos,total,movimento,vendedor,terminal,id,Turno_Numero,numero_receita_filial,"
        "filial_geradora_da_receita,chave_compra");
    // The values must follow the column list one for one. taxa_desc_total takes edtdesconto only
    // when junta_descontos is set, and chave_compra holds the key only when some line goes back to
    // the supplier.
    QStringList valores{
        sql_integer(c_.numero),
        sql_date(c_.agora.date()),
        sql_time(c_.agora.time()),
        sql_integer(c_.venda.codigo_cliente()),
        sql_number(bruto - maoDeObra),
        sql_number(0),
        sql_number(maoDeObra + c_.venda.terminal_valor_servico),
        sql_number(p.edtvldesconto_prod),
        sql_number(p.edtvlarredondamento),
        sql_number(p.junta_descontos ? p.edtdesconto : 0),
        sql_number(p.edtvljuros),
        sql_number(p.edtvltotal),
        sql_integer(c_.movimento),
        sql_integer(c_.operadores.vendedor),
        texto("cupom", "terminal", host_.computer_name()),
        sql_integer(p.identificador),
        sql_integer(c_.turno.turno_numero),
        sql_integer(c_.numero),
        sql_integer(c_.config.filial),
        devolveFornecedor ? texto("cupom", "chave_compra", p.edtchave) : core::sql_text(QString()),
    };
    // The first order is found through os.numero_cupom: `cupom` has no
    // column of its own for it.
    if (c_.venda.nro_os[0] >= 1) {
        // The `os` flag and osnumero2 to osnumero15 are added only when there is a first order.
        // When the sale is not closing orders, they are written as false and zeros.
        cabecalho += QStringLiteral(",os");
        valores << sql_bool(fechaOS);
        for (int i = 1; i < 15; ++i) {
            cabecalho += QStringLiteral(",osnumero%1").arg(i + 1);
            valores << sql_integer(fechaOS ? c_.venda.nro_os[i] : 0);
        }
    }
    append(insert(cabecalho + QStringLiteral(") values ("), valores));
}

void ComposicaoFechamento::identificadores()
{
    const auto& id = c_.venda.Venda_ID;
    // cupom9 is written only when the first identifier has text. The other three go in even when
    // blank, beside the terminal's captions from idpdv.
    if (id[0].trimmed().isEmpty())
        return;
    QStringList valores{sql_integer(c_.numero)};
    static const char* const colunasId[] = {"id1", "id2", "id3", "id4"};
    static const char* const colunasDescricao[] = {"descricao_id1", "descricao_id2", "descricao_id3", "descricao_id4"};
    for (int i = 0; i < 4; ++i)
        valores << texto("cupom9", colunasId[i], id[std::size_t(i)]);
    for (int i = 0; i < 4; ++i)
        valores << texto("cupom9", colunasDescricao[i], c_.config.idpdv[i]);
    append(insert(QStringLiteral("insert into cupom9(numero,id1,id2,id3,id4,descricao_id1,descricao_id2,"
                                 "descricao_id3,descricao_id4) values("),
                  valores));
}

void ComposicaoFechamento::endereco_entrega()
{
    const sale::EstadoVenda& v = c_.venda;
    // The delivery row is written only when the address is not blank; the district, city and notes
    // may be empty.
    if (v.enderecoentrega.trimmed().isEmpty())
        return;
    append(insert(QStringLiteral("insert into cupom10(numero,enderecoentrega,bairroentrega,cidadeentrega,obsentrega) values("),
                  {sql_integer(c_.numero), texto("cupom10", "enderecoentrega", v.enderecoentrega),
                   texto("cupom10", "bairroentrega", v.bairroentrega), texto("cupom10", "cidadeentrega", v.cidadeentrega),
                   texto("cupom10", "obsentrega", v.obsentrega)}));
}

void ComposicaoFechamento::conferencia()
{
    const sale::EstadoVenda& v = c_.venda;
    if (!v.pre_venda_Conferida)
        return;
    // Without a conferente code (0 or less), the three conference columns are null. The pre-sale
    // date and time are null unless tem_pre_venda is set.
    const bool conferente = v.Codigo_conferente > 0;
    append(insert(QStringLiteral("insert into cupom8 (numero,Conferencia_Aprovada,Conferente,data_conferencia,"
                                 "hora_conferencia,data_prevenda,hora_prevenda) values ("),
                  {sql_integer(c_.numero), sql_bool(true), conferente ? sql_integer(v.Codigo_conferente) : nulo(),
                   conferente ? sql_date(v.data_conferencia) : nulo(), conferente ? sql_time(v.hora_conferencia) : nulo(),
                   v.tem_pre_venda ? sql_date(v.data_pre_venda) : nulo(),
                   v.tem_pre_venda ? sql_time(v.hora_pre_venda) : nulo()}));
}

void ComposicaoFechamento::vale_troco()
{
    const ValoresPagamento& p = c_.pagamento;
    // A voucher is written only when change is taken as a voucher and its value is positive.
    if (!p.trocoComoVale || p.edtvlvale <= 0)
        return;
    const double vale = p.edtvlvale;
    const QString documento = documento_vale_troco(c_.numero);
    // The voucher's register event uses the terminal's change form. Its coo comes from zeros of
    // the sale number, and its description is the batch file's name.
    evento(data::tipo_movimento::RecebimentoAntecipado, 0, core::zeros(c_.numero), c_.config.KV_formatroco, vale,
           QFileInfo(lote_.path()).fileName());
    append(QStringLiteral("insert into cupom6 (numero,documento,valor)values(") + sql_integer(c_.numero) + u',' +
           core::sql_text(documento) + u',' + sql_number(vale) + QStringLiteral(");"));
    const QDate hoje = c_.agora.date();
    // The payee's name is looked up from `codigo`: `cp` stores none.
    append(insert(QStringLiteral("insert into cp (codigo,data,descricao,documento,vencimento,valor,juro,multa,"
                                 "movimento,movimentocaixa,baixado,tipo,id,cc,cupom)values ("),
                  {sql_integer(c_.venda.codigo_cliente()), sql_date(hoje),
                   core::sql_text(QStringLiteral("VALE COMPRAS DE TROCO")), core::sql_text(documento), sql_date(hoje),
                   sql_number(vale), sql_number(0), sql_number(0), sql_integer(c_.movimento), sql_integer(c_.movimento),
                   sql_bool(false), sql_integer(3), sql_integer(61), sql_integer(c_.config.ccvenda),
                   sql_integer(c_.numero)}));
}

void ComposicaoFechamento::ordens_servico()
{
    // Non-positive order numbers and orders not found are skipped. status_baixar is read now,
    // while the update runs later from the batch: 1 settles the order against this sale, 2 becomes
    // 3, and any other value is left alone.
    for (int os : c_.venda.nro_os) {
        if (os <= 0)
            continue;
        const std::optional<data::Row> ordem =
            shared_.query_row(QStringLiteral("select status_baixar from os where numero=?"), {os});
        if (!ordem)
            continue;
        const int statusBaixar = ordem->toInt(QStringLiteral("status_baixar"));
        if (statusBaixar == 1) {
            append(QStringLiteral("update os set dtbaixa=") + sql_date(c_.agora.date()) +
                   QStringLiteral(",status='B',movimento=") + sql_integer(c_.movimento) +
                   QStringLiteral(",codigo_usuario=") + sql_integer(c_.config.codigo) + QStringLiteral(",filial=") +
                   sql_integer(c_.config.filial) + QStringLiteral(",numero_cupom=") + sql_integer(c_.numero) +
                   QStringLiteral(" where numero=") + sql_integer(os) + u';');
        } else if (statusBaixar == 2) {
            append(QStringLiteral("update os set status_baixar=3 where numero=") + sql_integer(os) + u';');
        }
    }
}

void ComposicaoFechamento::registro_entrega()
{
    const sale::EstadoVenda& v = c_.venda;
    if (!v.Venda_Tele_entrega)
        return;
    const ValoresPagamento& p = c_.pagamento;
    const QDateTime entrega(v.Venda_Produto_Dt_Entrega, v.Venda_Produto_Hr_Entrega);
    // The customer and the delivery person (taken from edtvendedor) fall back to 1 when not
    // positive; the delivery timestamp joins the promised date and hour.
    append(insert(QStringLiteral("insert into cupom12 (numero,data,hora,status,cliente,codigo_entregador,id,"
                                 "data_hora_entrega) values("),
                  {sql_integer(c_.numero), sql_date(c_.agora.date()), sql_time(c_.agora.time()), sql_integer(0),
                   sql_integer(p.edtcodigocliente > 0 ? p.edtcodigocliente : 1),
                   sql_integer(p.edtvendedor > 0 ? p.edtvendedor : 1), core::sql_text(id_entrega(c_.numero)),
                   core::sql_timestamp(entrega)}));
}

// The quantities returned from each earlier sale, in the same transaction as
// the rest: a closing that fails must not count a return it never recorded.
// The count may never pass what the item sold: another terminal may have
// returned the same goods since this sale picked them, and the row it wrote
// is what this update meets.
void ComposicaoFechamento::quantidades_devolvidas(const std::vector<LinhaVenda>& linhas)
{
    for (const LinhaVenda& l : linhas) {
        // Only returned lines that point at an earlier sale and item are counted.
        if (!l.devolucao || l.cupom <= 0 || l.numero_do_item_para_devolucao <= 0)
            continue;
        const QString venda = sql_integer(l.cupom);
        const QString item = sql_integer(l.numero_do_item_para_devolucao);
        // Inserts a zero row only when none exists, so the guarded update below always has a row
        // to meet and a second return of the same item adds no duplicate.
        append(QStringLiteral("insert into cupom14(numero,item,qtde_devolvida) select ") + venda + u',' + item +
               QStringLiteral(",0 where not exists (select 1 from cupom14 where numero=") + venda +
               QStringLiteral(" and item=") + item + QStringLiteral(");"));
        const QString qtde = sql_number(l.qtde);
        // The 0.0005 allows for rounding. With 2 sold and 1.5 already returned, returning 0.5
        // reaches 2.0 and passes, while returning 1 reaches 2.5, changes no row, and is registered
        // with kDevolucaoAlemDaVenda as its reason.
        exige_alteracao(QStringLiteral("update cupom14 set qtde_devolvida=coalesce(qtde_devolvida,0)+") + qtde +
                            QStringLiteral(" where numero=") + venda + QStringLiteral(" and item=") + item +
                            QStringLiteral(" and coalesce(qtde_devolvida,0)+") + qtde +
                            QStringLiteral("<=(select qtde from cupom1 where numero=") + venda +
                            QStringLiteral(" and item=") + item + QStringLiteral(")+0.0005;"),
                        kDevolucaoAlemDaVenda.arg(l.numero_do_item_para_devolucao).arg(l.cupom));
    }
}

void ComposicaoFechamento::evento(int status, int eventoForma, const QString& coo, const QString& forma,
                                  double entrada, const QString& descricao)
{
    // Every event carries the shift, the sale and the movement. It is written into the batch
    // through grava_lote, not straight to the database.
    data::EventoCaixa e;
    e.turno = c_.turno.turno_numero;
    e.status = status;
    e.cupom = c_.numero;
    e.evento = eventoForma;
    e.descricao = descricao;
    e.coo = coo;
    e.forma = forma;
    e.entrada = entrada;
    e.movimento = c_.movimento;
    eventos_.grava_lote(e, lote_);
}

void ComposicaoFechamento::baixa(const QString& comando)
{
    exige_alteracao(comando, QStringLiteral("O título ou vale não está mais em aberto: já foi baixado."));
}

void ComposicaoFechamento::exige_alteracao(const QString& comando, const QString& motivo)
{
    append(comando);
    // The journal key is the statement trimmed and stripped of trailing semicolons: "update x;;"
    // is stored as "update x".
    QString escrito = comando.trimmed();
    while (escrito.endsWith(u';'))
        escrito.chop(1);
    journal_.devemAlterarLinha.insert(escrito.trimmed(), motivo);
}

ComposicaoFechamento::Produto ComposicaoFechamento::produto_atual(qint64 codigo)
{
    // A product not found yields zero quantity and cost, an empty barcode and no group; a null
    // group also stays empty rather than 0.
    Produto p;
    const std::optional<data::Row> row =
        shared_.query_row(QStringLiteral("select qtde,custo,barra,codigo_grupo from produtos where codigo=?"), {codigo});
    if (row) {
        p.qtde = row->toDouble(QStringLiteral("qtde"));
        p.custo = row->toDouble(QStringLiteral("custo"));
        p.barra = row->toString(QStringLiteral("barra"));
        if (!row->isNull(QStringLiteral("codigo_grupo")))
            p.codigo_grupo = row->toInt(QStringLiteral("codigo_grupo"));
    }
    return p;
}

} // namespace kv::closing
