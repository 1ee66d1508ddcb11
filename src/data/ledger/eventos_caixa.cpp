#include "data/ledger/eventos_caixa.h"

#include "core/rounding.h"
#include "core/sql_literal.h"
#include "core/text.h"
#include "data/catalogue/catalogue.h"

#include <QDateTime>

namespace kv::data {
namespace {

const QString kColumns = QStringLiteral(
    "numero,serie,coo,terminal,data,hora,entrada,saida,status,forma,cupom,evento,movimento,descricao");

// A text as the row stores it: plain letters, cut to the column's width.
QString stored(const char* column, const QString& text)
{
    return fitToColumn("pdv1", column, core::remove_acentos(text));
}

// Whole seconds, as the journal writes them.
QTime wholeSeconds(const QTime& time)
{
    return QTime(time.hour(), time.minute(), time.second());
}

} // namespace

void EventosCaixa::grava(const EventoCaixa& evento, int operador)
{
    const QDateTime now = clock_.now();
    db_.exec(QStringLiteral("insert into pdv1 (") + kColumns +
                 QStringLiteral(",operador) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {evento.turno, stored("serie", host_.ipv4Address()), stored("coo", evento.coo),
              stored("terminal", host_.computerName()), now.date(), wholeSeconds(now.time()),
              core::roundNbr5891(evento.entrada, 5), core::roundNbr5891(evento.saida, 5), evento.status,
              stored("forma", evento.forma), evento.cupom, evento.evento, evento.movimento,
              stored("descricao", evento.descricao), operador});
}

void EventosCaixa::grava_lote(const EventoCaixa& evento, BatchFile& lote)
{
    using namespace core;
    const QDateTime now = clock_.now();
    const QStringList values{
        sqlInteger(evento.turno),
        sqlText(stored("serie", host_.ipv4Address())),
        sqlText(stored("coo", evento.coo)),
        sqlText(stored("terminal", host_.computerName())),
        sqlDate(now.date()),
        sqlTime(now.time()),
        sqlNumber(evento.entrada),
        sqlNumber(evento.saida),
        sqlInteger(evento.status),
        sqlText(stored("forma", evento.forma)),
        sqlInteger(evento.cupom),
        sqlInteger(evento.evento),
        sqlInteger(evento.movimento),
        sqlText(stored("descricao", evento.descricao)),
    };
    lote.append(QStringLiteral("insert into pdv1 (") + kColumns + QStringLiteral(") values(") +
                values.join(QLatin1Char(',')) + QStringLiteral(");"));
}

} // namespace kv::data
