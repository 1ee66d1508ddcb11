/*
 * Reads an issuer's registered cheques and records a received cheque. The cheque row in `cheque`
 * and the customer's credit in `ficha` are written inside one transaction. The shift's register
 * event goes through EventosCaixa only after that commit. All three carry one movement number,
 * taken from Contadores before anything is written, and every text value passes through
 * column_text with its table and column.
 */
#include "closing/cheque.h"

#include "data/column_text.h"
#include "data/ledger/contadores.h"
#include "data/ledger/tipos_movimento.h"
#include "data/ledger/eventos_caixa.h"
#include "data/transaction.h"

namespace kv::closing {

namespace {

// Builds the issuer from the seven columns in Emitente's field order, so any select that feeds it
// must name all seven columns.
Emitente emitente_da_linha(const data::Row& linha)
{
    return {linha.toString("cnpj"),     linha.toString("ie"),     linha.toString("nome"), linha.toString("endereco"),
            linha.toString("bairro"),   linha.toString("cidade"), linha.toString("fone")};
}

// Every text column of the `cheque` insert goes through this helper, which names the table once.
QVariant texto(std::string_view coluna, const QString& valor)
{
    return data::column_text("cheque", coluna, valor);
}

// Tipo of an account credit booked from a cheque.
constexpr int kLancamentoCheque = 4;

} // namespace

// The CNPJ is trimmed before matching, so spaces typed around it still find the rows, which come
// back in `numero` order.
std::vector<ChequeCadastrado> cheques_do_emitente(data::Connection& shared, const QString& cnpj)
{
    std::vector<ChequeCadastrado> cheques;
    for (const data::Row& linha :
         shared.query(QStringLiteral("select cnpj, ie, nome, endereco, bairro, cidade, fone, data, documento, valor, "
                                     "vencimento, banco from cheque where cnpj = ? order by numero"),
                      {cnpj.trimmed()}))
        cheques.push_back({emitente_da_linha(linha), linha.toDate("data"), linha.toString("documento"),
                           linha.toDouble("valor"), linha.toDate("vencimento"), linha.toString("banco")});
    return cheques;
}

qint64 gravar_cheque(const LancamentoCheque& contexto, const Cheque& cheque, const QString& forma, bool umDiaAntes)
{
    data::Connection& db = contexto.shared;
    // Taken before the transaction opens, so the cheque, the credit and the event share the same
    // number, and that number is the value returned.
    const qint64 movimento = data::Contadores(db).movimento();
    const Emitente& e = cheque.emitente;
    {
        // Both inserts share this transaction; the commit is reached only after both have run.
        data::Transaction tx(db);
        // `codigo` falls back to 1 when no agreement customer was given (convenio 0 or less),
        // while the `ficha` row below keeps the raw convenio; a missing codigobanco goes in as SQL
        // null, and `bom` is always true here.
        db.exec(QStringLiteral("insert into cheque (cnpj, ie, nome, endereco, bairro, cidade, fone, codigo, data, "
                               "descricao, documento, valor, vencimento, codigobanco, banco, movimento, bom) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {texto("cnpj", e.cnpj), texto("ie", e.ie), texto("nome", e.nome), texto("endereco", e.endereco),
                 texto("bairro", e.bairro), texto("cidade", e.cidade), texto("fone", e.fone),
                 cheque.convenio > 0 ? cheque.convenio : 1, cheque.data, texto("descricao", cheque.descricao),
                 texto("documento", cheque.documento), cheque.valor, cheque.vencimento,
                 cheque.codigobanco ? QVariant(*cheque.codigobanco) : QVariant(), texto("banco", cheque.banco),
                 movimento, true});
        // The account credit has zero debits, and both credit columns hold the cheque value. With
        // umDiaAntes, a cheque dated 10 March is credited on 9 March. The hour is always the
        // clock's current time. The movement fills both movement columns.
        db.exec(QStringLiteral("insert into ficha (codigo, data, hora, qtde, descricao, documento, debito, credito, "
                               "debito_liquido, credito_liquido, desconto, movimento, movimentocaixa, baixado, funcion, "
                               "tipo_lancamento) values (?, ?, ?, 1, ?, ?, 0, ?, 0, ?, 0, ?, ?, ?, ?, ?)"),
                {cheque.convenio, umDiaAntes ? cheque.data.addDays(-1) : cheque.data,
                 contexto.clock.now().time(),
                 data::column_text("ficha", "descricao", QStringLiteral("RECTO CHEQUE ") + e.nome),
                 data::column_text("ficha", "documento", cheque.documento), cheque.valor, cheque.valor, movimento,
                 movimento, false, contexto.operador, kLancamentoCheque});
        tx.commit();
    }
    // Built only after the commit. Its coo is derived from the movement number, and its entry is
    // the cheque's full value.
    data::EventoCaixa evento;
    evento.turno = contexto.turno;
    evento.status = data::tipo_movimento::RecebimentoConvenio;
    evento.coo = data::coo_do_movimento(movimento);
    evento.forma = forma;
    evento.entrada = cheque.valor;
    evento.movimento = movimento;
    // The operator goes to grava beside the event rather than inside it.
    data::EventosCaixa(db, contexto.clock, contexto.host).grava(evento, contexto.operador);
    return movimento;
}

} // namespace kv::closing
