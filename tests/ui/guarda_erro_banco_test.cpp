// The one guard every window runs its database steps through.

#include "ui/guarda_erro_banco.h"

#include "data/db_error.h"
#include "platform/scripted_alerts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv::app {
namespace {

using Kind = platform::ScriptedAlerts::Kind;
using Event = platform::ScriptedAlerts::Event;

TEST(GuardaErroBanco, AnEngineErrorIsShownAndReported)
{
    // ScriptedAlerts records each beep and message in order, so the tests compare whole sequences.
    platform::ScriptedAlerts alerts;
    bool correu = false;
    // With no exception the step runs, the guard returns true and nothing is shown.
    EXPECT_TRUE(guarda_erro_banco(alerts, [&] { correu = true; }));
    EXPECT_TRUE(correu);
    EXPECT_TRUE(alerts.events().isEmpty());

    const data::DbError erro(data::DbError::Kind::Statement, QStringLiteral("insert into venda1 (valor) values (?)"),
                             QStringLiteral("disco cheio"));
    // A DbError makes the guard return false after a beep and a message with the error's own text
    // and the default second line.
    EXPECT_FALSE(guarda_erro_banco(alerts, [&] { throw erro; }));
    EXPECT_EQ(alerts.events(), (QList<Event>{{Kind::Beep, {}, {}},
                                             {Kind::Message, erro.message(), platform::Alerts::default_line2()}}));

    alerts.clear();
    // With a title, the title heads the message and the error's text becomes the detail.
    EXPECT_FALSE(guarda_erro_banco(alerts, QStringLiteral("Erro ao lançar o vale !"), [&] { throw erro; }));
    EXPECT_EQ(alerts.events(), (QList<Event>{{Kind::Beep, {}, {}},
                                             {Kind::MessageDetail, QStringLiteral("Erro ao lançar o vale !"),
                                              erro.message()}}));

}

// Whatever a service raises (an overflow the rounding refuses, a printer's
// failure, anything) stops the step, never the terminal.
TEST(GuardaErroBanco, AnyOtherErrorIsShownWithItsTextAndTheWindowGoesOn)
{
    platform::ScriptedAlerts alerts;
    // Any other std::exception is shown under kErroInesperado, with its what() text as the detail.
    EXPECT_FALSE(guarda_erro_banco(alerts, [] { throw std::invalid_argument("valor numérico não finito"); }));
    EXPECT_EQ(alerts.events(), (QList<Event>{{Kind::Beep, {}, {}},
                                             {Kind::MessageDetail, kErroInesperado,
                                              QStringLiteral("valor numérico não finito")}}));

    alerts.clear();
    // The title given is dropped here: kErroInesperado replaces it for an error that is not a
    // DbError.
    EXPECT_FALSE(guarda_erro_banco(alerts, QStringLiteral("Erro ao acessar o banco de dados !"),
                                   [] { throw std::runtime_error("sem papel"); }));
    EXPECT_EQ(alerts.events(), (QList<Event>{{Kind::Beep, {}, {}},
                                             {Kind::MessageDetail, kErroInesperado, QStringLiteral("sem papel")}}))
        << "a title naming the database is no title for other errors";

    alerts.clear();
    // A thrown value that is no exception, such as an int, has no text. Only the default second
    // line follows kErroInesperado.
    EXPECT_FALSE(guarda_erro_banco(alerts, [] { throw 42; }));
    EXPECT_EQ(alerts.events(), (QList<Event>{{Kind::Beep, {}, {}},
                                             {Kind::Message, kErroInesperado, platform::Alerts::default_line2()}}));
}

} // namespace
} // namespace kv::app
