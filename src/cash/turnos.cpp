/*
 * Keeps this terminal's open-shift state in estado_. It loads the shift still open for the
 * computer name from pdv, opens a new row when none is open, and gives the opener's code and name
 * for display.
 */
#include "cash/turnos.h"

#include "cash/hora_gravada.h"
#include "data/catalogue/catalogue.h"
#include "data/operators/operator_directory.h"

#include <optional>

namespace kv::cash {

void Turnos::carregar_turno_aberto()
{
    // "fechou is not true" also matches a null fechou. Rows are ordered by shift number.
    const std::optional<data::Row> row = db_.query_row(
        QStringLiteral("select numero,codigo,hi,dti from pdv where terminal=? and fechou is not true order by numero"),
        {data::fit_to_column("pdv", "terminal", host_.computer_name())});
    if (!row || row->isNull(QStringLiteral("numero")))
        return;
    estado_.turno_numero = row->toInt(QStringLiteral("numero"));
    estado_.turno_quemabriu = row->toInt(QStringLiteral("codigo"));
    estado_.turno_aberto = true;
    estado_.turno_hora = row->toTime(QStringLiteral("hi"));
    estado_.turno_data = row->toDate(QStringLiteral("dti"));
}

bool Turnos::abrir_turno(int operador)
{
    // With a shift already open, no row is written, and only the operator who opened it gets true.
    if (estado_.turno_aberto)
        return operador == estado_.turno_quemabriu;
    const QDateTime now = clock_.now();
    // The same time value is stored in the row and kept in estado_, so both agree.
    const QTime hora = segundos_inteiros(now.time());
    // The new row starts with zero money in, out and balance, abriu true and fechou false. Its
    // generated numero becomes the shift number.
    const qint64 numero = db_.insert_returning_key(
        QStringLiteral("insert into pdv (codigo,serie,terminal,dti,hi,entrada,saida,saldo,abriu,fechou) "
                       "values(?,?,?,?,?,0,0,0,?,?)"),
        QStringLiteral("numero"),
        {operador, data::fit_to_column("pdv", "serie", host_.ipv4_address()),
         data::fit_to_column("pdv", "terminal", host_.computer_name()), now.date(), hora, true, false});
    estado_.turno_aberto = true;
    estado_.turno_numero = int(numero);
    estado_.turno_quemabriu = operador;
    estado_.turno_hora = hora;
    estado_.turno_data = now.date();
    return true;
}

// Empty when the opener has no name in the directory. Otherwise the code and name, as in "12
// Name".
QString Turnos::nome_quem_abriu()
{
    const std::optional<QString> nome = data::OperatorDirectory(db_).nome(estado_.turno_quemabriu);
    if (!nome)
        return {};
    return QString::number(estado_.turno_quemabriu) + QLatin1Char(' ') + *nome;
}

} // namespace kv::cash
