/*
 * Writes register events to `pdv1`, either at once with bound values or as a literal insert
 * appended to a journal file. Both paths share the column list, clean texts through stored, and
 * take the date, time, terminal name and address from the clock and host identity. The direct
 * insert also fills `operador` and rounds the amounts to 5 decimals. The journal insert writes the
 * amounts through sql_number.
 */
#include "data/ledger/eventos_caixa.h"

#include "core/rounding.h"
#include "core/sql_literal.h"
#include "core/text.h"
#include "data/catalogue/catalogue.h"

#include <QDateTime>

namespace kv::data {
namespace {

// These are the fourteen columns both inserts share, in the order their values are listed; grava
// adds `operador` as the fifteenth.
const QString kColumns = QStringLiteral(
    "numero,serie,coo,terminal,data,hora,entrada,saida,status,forma,cupom,evento,movimento,descricao");

// A text as the row stores it: plain letters, cut to the column's width.
QString stored(const char* column, const QString& text)
{
    // Accents are removed before the text is cut, so the width counts the plain letters that are
    // stored.
    return fit_to_column("pdv1", column, core::remove_acentos(text));
}

// Whole seconds, as the journal writes them.
QTime whole_seconds(const QTime& time)
{
    return QTime(time.hour(), time.minute(), time.second());
}

} // namespace

void EventosCaixa::grava(const EventoCaixa& evento, int operador)
{
    const QDateTime now = clock_.now();
    // The bound values must follow kColumns: numero takes the shift number (evento.turno), and
    // serie takes the terminal's IPv4 address.
    db_.exec(QStringLiteral("insert into pdv1 (") + kColumns +
                 QStringLiteral(",operador) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {evento.turno, stored("serie", host_.ipv4_address()), stored("coo", evento.coo),
              stored("terminal", host_.computer_name()), now.date(), whole_seconds(now.time()),
              core::round_nbr5891(evento.entrada, 5), core::round_nbr5891(evento.saida, 5), evento.status,
              stored("forma", evento.forma), evento.cupom, evento.evento, evento.movimento,
              stored("descricao", evento.descricao), operador});
}

void EventosCaixa::grava_lote(const EventoCaixa& evento, BatchFile& lote)
{
    using namespace core;
    const QDateTime now = clock_.now();
    const QStringList values{
        sql_integer(evento.turno),
        sql_text(stored("serie", host_.ipv4_address())),
        sql_text(stored("coo", evento.coo)),
        sql_text(stored("terminal", host_.computer_name())),
        sql_date(now.date()),
        sql_time(now.time()),
        sql_number(evento.entrada),
        sql_number(evento.saida),
        sql_integer(evento.status),
        sql_text(stored("forma", evento.forma)),
        sql_integer(evento.cupom),
        sql_integer(evento.evento),
        sql_integer(evento.movimento),
        sql_text(stored("descricao", evento.descricao)),
    };
    lote.append(QStringLiteral("insert into pdv1 (") + kColumns + QStringLiteral(") values(") +
                values.join(QLatin1Char(',')) + QStringLiteral(");"));
}

QString coo_do_movimento(qint64 movimento)
{
    // rightJustified pads but does not truncate by default, so 42 gives "000042" and 1234567 stays
    // "1234567".
    return QString::number(movimento).rightJustified(6, u'0');
}

} // namespace kv::data
