/*
 * Checks the alert windows Tfrmalerta and Tfrmalerta2, and the WidgetAlerts front end that shows
 * them modally. Used as a message, a window hides OK and closes with no answer on Return, Enter or
 * Escape. Used as a question, it answers yes only on Return or Enter and stays open on other keys.
 * WidgetAlerts is tested by choosing, before each call, the key that answers the next modal window
 * and capturing what that window displayed.
 */
#include "ui/frmalerta.h"
#include "ui/frmalerta2.h"
#include "ui/widget_alerts.h"
#include "tests/ui/window_test.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>


namespace kv::app {
namespace {

class TfrmalertaTest : public test::WindowTest {
protected:

    // Opens the window as the operator sees it and presses one key on it.
    static int press(Tfrmalerta& janela, Qt::Key key)
    {
        janela.show();
        // The key goes to the focused child when there is one, as real typing would. In
        // Tfrmalerta2 that child is the detail editor, so this checks that the editor passes the
        // keys on.
        QTest::keyClick(janela.focusWidget() ? janela.focusWidget() : &janela, key);
        // Returns the dialog result; the tests check resposta() instead.
        return janela.result();
    }
};

TEST_F(TfrmalertaTest, MessageHidesOkAndClosesWithEitherKey)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        Tfrmalerta janela;
        janela.set_textos(QStringLiteral("Processo já em execução !"), QStringLiteral("* * *"));
        janela.set_pergunta(false);
        janela.show();
        // After set_pergunta(false), only the back button is offered.
        EXPECT_FALSE(janela.findChild<QPushButton*>(QStringLiteral("btok"))->isVisible());
        EXPECT_EQ(janela.findChild<QPushButton*>(QStringLiteral("btvoltar"))->text(), QStringLiteral("ESC - Voltar"));
        EXPECT_EQ(janela.findChild<QLabel*>(QStringLiteral("lbmensagem1"))->text(),
                  QStringLiteral("Processo já em execução !"));
        press(janela, key);
        EXPECT_FALSE(janela.isVisible()) << key;
        EXPECT_FALSE(janela.resposta()) << key;
    }
}

TEST_F(TfrmalertaTest, QuestionIsYesOnlyForEnter)
{
    const struct {
        Qt::Key key;
        bool yes;
    } cases[] = {{Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Escape, false}};
    for (const auto& c : cases) {
        Tfrmalerta2 janela;
        janela.set_textos(QStringLiteral("Deseja continuar ?!"), QStringLiteral("* * *"));
        // The detail keeps its line break in the read-only editor.
        janela.set_detalhe(QStringLiteral("Rejeição 225\nFalha no schema XML"));
        janela.set_pergunta(true);
        janela.show();
        EXPECT_EQ(janela.findChild<QPushButton*>(QStringLiteral("btok"))->text(), QStringLiteral("ENTER - OK"));
        EXPECT_TRUE(janela.findChild<QPushButton*>(QStringLiteral("btok"))->isVisible());
        // The detail holds the focus, read-only: the keys still reach the window.
        auto* detalhe = janela.findChild<QPlainTextEdit*>(QStringLiteral("memodetalhe"));
        EXPECT_TRUE(detalhe->isReadOnly());
        EXPECT_EQ(detalhe->toPlainText(), QStringLiteral("Rejeição 225\nFalha no schema XML"));
        press(janela, c.key);
        EXPECT_FALSE(janela.isVisible()) << c.key;
        EXPECT_EQ(janela.resposta(), c.yes) << c.key;
    }
}

TEST_F(TfrmalertaTest, OtherKeysLeaveTheQuestionOpen)
{
    Tfrmalerta janela;
    janela.set_pergunta(true);
    // A letter key neither answers nor closes the question.
    press(janela, Qt::Key_S);
    EXPECT_TRUE(janela.isVisible());
}

// Counts beeps so the last test can tell that WidgetAlerts beeps only when asked.
class CountingBeeper final : public platform::Beeper {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

// Holds the title, message and detail of the alert window that the next modal answer closes.
struct Shown {
    QString title, text, detail;
};

// Answers the next alert window with `key`, keeping what it showed.
void answer_next_alert(Qt::Key key, Shown& shown)
{
    // detail is filled only when the window has a memodetalhe editor; for windows without one it
    // stays empty.
    test::on_next_modal(key, [&shown](QWidget* janela) {
        shown.title = janela->windowTitle();
        shown.text = janela->findChild<QLabel*>(QStringLiteral("lbmensagem1"))->text();
        if (auto* detalhe = janela->findChild<QPlainTextEdit*>(QStringLiteral("memodetalhe")))
            shown.detail = detalhe->toPlainText();
    });
}

TEST_F(TfrmalertaTest, WidgetAlertsShowTheWindowsAndReturnTheAnswer)
{
    CountingBeeper beeper;
    WidgetAlerts alerts(beeper);

    // beep reaches the Beeper once.
    alerts.beep();
    EXPECT_EQ(beeper.beeps, 1);

    Shown sim, nao, ok, detalhe;
    answer_next_alert(Qt::Key_Return, sim);
    // Return answers yes, and the window carries the fixed Atenção title.
    EXPECT_TRUE(alerts.ask(QStringLiteral("Caixa Fechado. Deseja realizar abertura ?!")));
    EXPECT_EQ(sim.title, QStringLiteral("Atenção"));
    EXPECT_EQ(sim.text, QStringLiteral("Caixa Fechado. Deseja realizar abertura ?!"));

    answer_next_alert(Qt::Key_Escape, nao);
    // ask_detail shows its second argument in the detail editor, and Escape answers no.
    EXPECT_FALSE(alerts.ask_detail(QStringLiteral("Reenviar ?!"), QStringLiteral("Rejeição 539")));
    EXPECT_EQ(nao.detail, QStringLiteral("Rejeição 539"));

    answer_next_alert(Qt::Key_Return, ok);
    alerts.message(QStringLiteral("Usuário não autorizado a realizar a operação !"));
    EXPECT_EQ(ok.text, QStringLiteral("Usuário não autorizado a realizar a operação !"));

    answer_next_alert(Qt::Key_Escape, detalhe);
    alerts.message_detail(QStringLiteral("Falha"), QStringLiteral("linha 1\nlinha 2"));
    EXPECT_EQ(detalhe.detail, QStringLiteral("linha 1\nlinha 2"));
    // None of the four alerts beeped on its own: the count is still the one from the explicit
    // beep().
    EXPECT_EQ(beeper.beeps, 1);
}

} // namespace
} // namespace kv::app
