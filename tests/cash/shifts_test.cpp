/*
 * Exercises entering a terminal's shift. With no open shift, the operator is asked, and a yes
 * opens one on this terminal. A later Turnos over the same database lets the opener carry on, any
 * other operator is refused, and a declined question writes nothing. Only an unclosed row of this
 * terminal counts as open, with fechou false or null both leaving it unclosed.
 */
#include "cash/login_turno.h"
#include "cash/turnos.h"

#include "platform/scripted_alerts.h"

#include "tests/cash/cash_database.h"

using kv::cash::entrar_no_turno;
using kv::cash::Turnos;
using kv::platform::ScriptedAlerts;

namespace {

class ShiftsTest : public kv::test::CashTest {};

TEST_P(ShiftsTest, FirstEntryAsksAndOpensAShiftThatTheSameOperatorResumes)
{
    // One scripted yes answers the single opening question.
    alerts.answer({true});
    Turnos turnos(db(), clock, host);
    ASSERT_TRUE(entrar_no_turno(turnos, 7, alerts, log));
    EXPECT_EQ(alerts.texts(), QStringList{"Caixa Fechado. Deseja realizar abertura ?!"});
    EXPECT_EQ(alerts.beeps(), 1);

    const kv::cash::TurnoEstado aberto = turnos.estado();
    EXPECT_TRUE(aberto.turno_aberto);
    EXPECT_EQ(aberto.turno_quemabriu, 7);
    EXPECT_EQ(aberto.turno_data, QDate(2026, 3, 14));
    EXPECT_EQ(aberto.turno_hora, QTime(9, 30, 15));
    const auto row = db().query_row("select * from pdv");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->toInt("numero"), aberto.turno_numero);
    EXPECT_EQ(row->toInt("codigo"), 7);
    EXPECT_EQ(row->toString("terminal"), "CAIXA01");
    // The terminal and serie columns come from the host fixture, and the opening date and time
    // come from the fixture clock.
    EXPECT_EQ(row->toString("serie"), "192.168.0.21");
    EXPECT_TRUE(row->toBool("abriu"));
    EXPECT_FALSE(row->toBool("fechou"));
    EXPECT_EQ(row->toDouble("saldo"), 0.0);

    // The program starts again: the same operator carries on the same shift.
    ScriptedAlerts again;
    // A fresh Turnos reads the open shift back from pdv, so no question is asked and no second row
    // is written.
    Turnos reiniciado(db(), clock, host);
    EXPECT_TRUE(entrar_no_turno(reiniciado, 7, again, log));
    EXPECT_TRUE(again.texts().isEmpty());
    EXPECT_EQ(reiniciado.estado().turno_numero, aberto.turno_numero);
    EXPECT_EQ(reiniciado.estado().turno_hora, QTime(9, 30, 15));
    EXPECT_EQ(count("select count(*) from pdv"), 1);
    EXPECT_EQ(log_texts(), (QStringList{"ENTRADA NO KV.", "ENTRADA NO KV."}));
}

TEST_P(ShiftsTest, AnotherOperatorIsRefusedAndTheOpenShiftIsUntouched)
{
    // This row was opened by operator 8 the day before and has fechou null, so it still counts as
    // open.
    db().exec("insert into pdv (codigo,terminal,dti,hi,abriu,fechou) values (8,'CAIXA01','2026-03-13','08:00:00',true,null)");
    Turnos turnos(db(), clock, host);
    EXPECT_FALSE(entrar_no_turno(turnos, 7, alerts, log));
    EXPECT_EQ(alerts.texts(), QStringList{"O terminal foi aberto por 8 BRUNO"});
    EXPECT_EQ(log_texts(), (QStringList{"ENTRADA NO KV.",
                                       "ACESSO DO USUÁRIO NÂO FOI POSSÍVEL. CAIXA COM TURNO ABERTO POR OUTRO "
                                       "USUÁRIO : 8 BRUNO"}));
    EXPECT_EQ(count("select count(*) from pdv"), 1);
    // Reads the single row's codigo, which must still be operator 8.
    EXPECT_EQ(count("select codigo from pdv"), 8);
}

TEST_P(ShiftsTest, DeclinedOpeningWritesNothing)
{
    alerts.answer({false});
    Turnos turnos(db(), clock, host);
    EXPECT_FALSE(entrar_no_turno(turnos, 7, alerts, log));
    EXPECT_FALSE(turnos.estado().turno_aberto);
    EXPECT_EQ(count("select count(*) from pdv"), 0);
    EXPECT_EQ(log_texts(), (QStringList{"ENTRADA NO KV.", "USUÁRIO NÃO CONFIRMOU ABERTURA DE NOVO TURNO."}));
}

TEST_P(ShiftsTest, OnlyThisTerminalsOpenShiftCounts)
{
    // One open row sits on another terminal and one closed row sits here, so neither is this
    // terminal's open shift.
    db().exec("insert into pdv (codigo,terminal,abriu,fechou) values (8,'CAIXA02',true,false)");
    db().exec("insert into pdv (codigo,terminal,abriu,fechou) values (8,'CAIXA01',true,true)");
    Turnos turnos(db(), clock, host);
    turnos.carregar_turno_aberto();
    EXPECT_FALSE(turnos.estado().turno_aberto);
    EXPECT_TRUE(turnos.abrir_turno(9));
    EXPECT_EQ(count("select count(*) from pdv where terminal='CAIXA01' and fechou is not true"), 1);
    // The opener's name is given as its code, a space, then the name.
    EXPECT_EQ(turnos.nome_quem_abriu(), "9 CARLA");
}

TEST_P(ShiftsTest, UnknownOpenerHasNoName)
{
    db().exec("insert into pdv (codigo,terminal,abriu,fechou) values (55,'CAIXA01',true,false)");
    Turnos turnos(db(), clock, host);
    turnos.carregar_turno_aberto();
    // The row stays open for this terminal: opener 55 yields an empty name, and abrir_turno(7)
    // fails.
    EXPECT_EQ(turnos.nome_quem_abriu(), "");
    EXPECT_FALSE(turnos.abrir_turno(7));
}

KV_BOTH_ENGINES(ShiftsTest);

} // namespace
