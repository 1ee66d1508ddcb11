#include "platform/scripted_alerts.h"

#include <gtest/gtest.h>

namespace kv::platform {
namespace {

using Kind = ScriptedAlerts::Kind;

TEST(ScriptedAlerts, RecordsBeepsAndTextsInOrderAndAnswersFromTheScript)
{
    ScriptedAlerts alerts;
    alerts.answer({true, false});
    Alerts& operatorFacing = alerts;

    operatorFacing.beep();
    operatorFacing.message(QStringLiteral("Processo já em execução !"));
    EXPECT_TRUE(operatorFacing.ask(QStringLiteral("Caixa Fechado. Deseja realizar abertura ?!")));
    EXPECT_FALSE(operatorFacing.ask_detail(QStringLiteral("Rejeição"), QStringLiteral("linha 1\nlinha 2")));
    operatorFacing.message_detail(QStringLiteral("Falha"), QStringLiteral("detalhe"));

    const QList<ScriptedAlerts::Event> expected{
        {Kind::Beep, {}, {}},
        {Kind::Message, QStringLiteral("Processo já em execução !"), QStringLiteral("* * *")},
        {Kind::Question, QStringLiteral("Caixa Fechado. Deseja realizar abertura ?!"), QStringLiteral("* * *"), true},
        {Kind::QuestionDetail, QStringLiteral("Rejeição"), QStringLiteral("linha 1\nlinha 2"), false},
        {Kind::MessageDetail, QStringLiteral("Falha"), QStringLiteral("detalhe")},
    };
    EXPECT_EQ(alerts.events(), expected);
    EXPECT_EQ(alerts.beeps(), 1);
    EXPECT_EQ(alerts.texts().size(), 4);
    EXPECT_EQ(alerts.pending_answers(), 0);
}

TEST(ScriptedAlerts, QuestionWithoutScriptedAnswerIsReportedAndAnsweredNo)
{
    ScriptedAlerts alerts;
    QStringList unexpected;
    alerts.set_unscripted_handler([&](const QString& question) { unexpected << question; });

    EXPECT_FALSE(alerts.ask(QStringLiteral("Deseja cancelar ?!")));
    EXPECT_EQ(unexpected, QStringList{QStringLiteral("Deseja cancelar ?!")});
}

TEST(ScriptedAlertsDeathTest, QuestionWithoutScriptedAnswerStopsByDefault)
{
    ScriptedAlerts alerts;
    EXPECT_DEATH(alerts.ask(QStringLiteral("Deseja cancelar ?!")), "no scripted answer: Deseja cancelar");
}

} // namespace
} // namespace kv::platform
