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

TEST(GuardaErroBanco, AnEngineErrorIsShownAndReportedAndNothingElseIsCaught)
{
    platform::ScriptedAlerts alerts;
    bool correu = false;
    EXPECT_TRUE(guarda_erro_banco(alerts, [&] { correu = true; }));
    EXPECT_TRUE(correu);
    EXPECT_TRUE(alerts.events().isEmpty());

    const data::DbError erro(data::DbError::Kind::Statement, QStringLiteral("insert into venda1 (valor) values (?)"),
                             QStringLiteral("disco cheio"));
    EXPECT_FALSE(guarda_erro_banco(alerts, [&] { throw erro; }));
    EXPECT_EQ(alerts.events(), (QList<Event>{{Kind::Beep, {}, {}},
                                             {Kind::Message, erro.message(), platform::Alerts::default_line2()}}));

    alerts.clear();
    EXPECT_FALSE(guarda_erro_banco(alerts, QStringLiteral("Erro ao lançar o vale !"), [&] { throw erro; }));
    EXPECT_EQ(alerts.events(), (QList<Event>{{Kind::Beep, {}, {}},
                                             {Kind::MessageDetail, QStringLiteral("Erro ao lançar o vale !"),
                                              erro.message()}}));

    // A fault of the program is no engine's refusal: it is not hidden.
    alerts.clear();
    EXPECT_THROW(guarda_erro_banco(alerts, [] { throw std::logic_error("defeito"); }), std::logic_error);
    EXPECT_TRUE(alerts.events().isEmpty());
}

} // namespace
} // namespace kv::app
