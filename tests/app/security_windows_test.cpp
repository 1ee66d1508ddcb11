// The password window and the salesperson choice, driven by key events over
// the employees of a demo shop.

#include "ui/frmbuscafunc.h"
#include "ui/frmsenha.h"
#include "core/check_digits.h"
#include "data/data_module.h"
#include "platform/scripted_alerts.h"
#include "support/ensure_application.h"
#include "support/scripted_operators.h"
#include "tests/app/app_fixture.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace kv::app::test {
namespace {

// One demo shop is shared by the whole suite. Each test gets its own data module on the shop's
// terminal folder, its own scripted alerts and its own scripted operators.
class SecurityWindowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The application object is set up before the shop is built, and only once per suite.
        kv::test::ensure_application();
        shop_ = new DemoShop;
    }
    static void TearDownTestSuite()
    {
        delete shop_;
        shop_ = nullptr;
    }

    // The order of the members matters: dados and alerts are declared before operadores, so both
    // exist when operadores is built from them.
    SecurityWindowsTest() : dados(shop_->terminal()), operadores(dados.shared(), alerts) {}

    // An employee's code, looked up by codenome.
    int codigo(const char* codenome)
    {
        return dados.shared()
            .scalar(QStringLiteral("select codigo from funcion where codenome=?"), {QString::fromLatin1(codenome)})
            .toInt();
    }
    // The id column of the same employee, as text: the value typed as a badge.
    QString cracha(const char* codenome)
    {
        return dados.shared()
            .scalar(QStringLiteral("select id from funcion where codenome=?"), {QString::fromLatin1(codenome)})
            .toString();
    }

    static DemoShop* shop_;
    data::DataModule dados;
    platform::ScriptedAlerts alerts;
    kv::test::ScriptedOperators operadores;
};

DemoShop* SecurityWindowsTest::shop_ = nullptr;

// Types into whatever field has the focus, then presses Enter there.
void digitar_e_enter(Tfrmsenha& janela, const QString& texto)
{
    // Acts on whichever field holds the focus, so the window's own moves between fields are what
    // the test checks.
    QWidget* campo = janela.focusWidget();
    ASSERT_NE(campo, nullptr);
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
}

TEST_F(SecurityWindowsTest, UserAndPasswordByTheKeyboard)
{
    struct Caso {
        const char* usuario;
        const char* senha;
        int acesso;
        bool autorizado;
    };
    // MARIA holds 215 but not 219; a quote is only a character of the password.
    for (const Caso& caso : {Caso{"MARIA", "1111", 215, true}, Caso{"MARIA", "1111", 219, false},
                             Caso{"MARIA", "9999", 215, false}, Caso{"MARIA", "' or '1'='1", 215, false}}) {
        // Each case is labelled by its password and access, since the user is the same in all
        // four.
        SCOPED_TRACE(std::string(caso.senha) + " " + std::to_string(caso.acesso));
        Tfrmsenha janela(operadores.check, caso.acesso);
        janela.show();
        // The focus starts on the user field, and Enter there moves it to the password field.
        ASSERT_EQ(janela.focusWidget()->objectName(), QStringLiteral("edtuser"));
        digitar_e_enter(janela, QString::fromLatin1(caso.usuario));
        ASSERT_EQ(janela.focusWidget()->objectName(), QStringLiteral("edtsenha"));
        EXPECT_EQ(janela.findChild<QLineEdit*>(QStringLiteral("edtsenha"))->echoMode(), QLineEdit::Password);
        digitar_e_enter(janela, QString::fromLatin1(caso.senha));

        // The window hides after the password whether or not access was granted.
        EXPECT_FALSE(janela.isVisible());
        // A refused case must compare equal to a default-built Autorizacao.
        const data::Autorizacao esperado =
            caso.autorizado ? data::Autorizacao{true, codigo("MARIA"), QStringLiteral("MARIA CAIXA")} : data::Autorizacao{};
        EXPECT_EQ(janela.autorizacao(), esperado);
    }
}

TEST_F(SecurityWindowsTest, ArrowsMoveBetweenTheFieldsAndEscapeCancels)
{
    Tfrmsenha janela(operadores.check, 211);
    janela.show();
    QTest::keyClick(janela.focusWidget(), Qt::Key_Down);
    EXPECT_EQ(janela.focusWidget()->objectName(), QStringLiteral("edtsenha"));
    QTest::keyClick(janela.focusWidget(), Qt::Key_Up);
    EXPECT_EQ(janela.focusWidget()->objectName(), QStringLiteral("edtuser"));
    // Escape rejects the window and grants nothing.
    QTest::keyClick(janela.focusWidget(), Qt::Key_Escape);

    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    EXPECT_FALSE(janela.autorizacao().autorizado);
}

TEST_F(SecurityWindowsTest, BadgeInTheUserField)
{
    Tfrmsenha conhecido(operadores.check, 211);
    conhecido.show();
    // A badge typed into the user field, followed by a single Enter, authorizes its holder without
    // a password.
    digitar_e_enter(conhecido, cracha("JOAO"));
    EXPECT_FALSE(conhecido.isVisible());
    EXPECT_EQ(conhecido.autorizacao(), (data::Autorizacao{true, codigo("JOAO"), QStringLiteral("JOAO VENDEDOR")}));

    // A well-formed badge nobody carries: the window stays, emptied.
    const QString ninguem = core::with_check_digit(QStringLiteral("569999999999"));
    Tfrmsenha desconhecido(operadores.check, 211);
    desconhecido.show();
    // The password field is filled first so that the test can see it is cleared as well.
    desconhecido.findChild<QLineEdit*>(QStringLiteral("edtsenha"))->setText(QStringLiteral("x"));
    digitar_e_enter(desconhecido, ninguem);
    EXPECT_TRUE(desconhecido.isVisible());
    // Exactly one alert and one beep for the unknown badge.
    EXPECT_EQ(alerts.texts(), QStringList{QStringLiteral("Usuário não encontrado !")});
    EXPECT_EQ(alerts.beeps(), 1);
    EXPECT_TRUE(desconhecido.findChild<QLineEdit*>(QStringLiteral("edtuser"))->text().isEmpty());
    EXPECT_TRUE(desconhecido.findChild<QLineEdit*>(QStringLiteral("edtsenha"))->text().isEmpty());
    EXPECT_EQ(desconhecido.focusWidget()->objectName(), QStringLiteral("edtuser"));
}

TEST_F(SecurityWindowsTest, SalespersonChoiceSearchesByTypedName)
{
    // The list comes sorted by name: three employees, GERENTE DA LOJA first and MARIA CAIXA last.
    const QList<data::Funcionario> lista = data::OperatorDirectory(dados.shared()).por_nome();
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].nome, QStringLiteral("GERENTE DA LOJA"));
    EXPECT_EQ(lista[2].nome, QStringLiteral("MARIA CAIXA"));

    // The window opens with JOAO's code, so his row starts as the current one.
    Tfrmbuscafunc janela(lista, codigo("JOAO"), alerts);
    janela.show();
    auto* grade = janela.findChild<QTableWidget*>(QStringLiteral("dbgridfunc"));
    auto* procura = janela.findChild<QLineEdit*>(QStringLiteral("edtprocura"));
    EXPECT_EQ(grade->item(grade->currentRow(), 1)->text(), QStringLiteral("JOAO VENDEDOR"));

    // Letters typed on the grid go upper-cased into the search field and move the current row to
    // the first name that starts with them.
    QTest::keyClicks(grade, QStringLiteral("ma"));
    EXPECT_EQ(procura->text(), QStringLiteral("MA"));
    EXPECT_EQ(grade->item(grade->currentRow(), 1)->text(), QStringLiteral("MARIA CAIXA"));
    // "MAZ" matches no one, so the search stays "MA" and the window beeps.
    QTest::keyClick(grade, Qt::Key_Z);
    EXPECT_EQ(procura->text(), QStringLiteral("MA"));
    EXPECT_EQ(alerts.beeps(), 1);
    // Two backspaces empty the search before "G" picks the manager.
    QTest::keyClick(grade, Qt::Key_Backspace);
    QTest::keyClick(grade, Qt::Key_Backspace);
    QTest::keyClicks(grade, QStringLiteral("G"));
    EXPECT_EQ(grade->item(grade->currentRow(), 1)->text(), QStringLiteral("GERENTE DA LOJA"));
    QTest::keyClick(grade, Qt::Key_Return);

    EXPECT_EQ(janela.escolhido(), (data::Funcionario{codigo("GERENTE"), QStringLiteral("GERENTE DA LOJA")}));
}

TEST_F(SecurityWindowsTest, SalespersonChoiceGoneBackChoosesNoOne)
{
    // A starting code of 0 is passed in, and Escape then leaves no choice made.
    Tfrmbuscafunc janela(data::OperatorDirectory(dados.shared()).por_nome(), 0, alerts);
    janela.show();
    QTest::keyClick(janela.findChild<QTableWidget*>(QStringLiteral("dbgridfunc")), Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.escolhido(), std::nullopt);
}

} // namespace
} // namespace kv::app::test
