/*
 * Checks operator login and per-operation authorisation against the funcion and acessos tables,
 * with access codes such as 211 needed to log in. An OperatorDirectory reads employees from the
 * database, a PasswordCheck checks them and raises alerts, and a ScriptedPasswordPrompt answers
 * each password window from replies queued beforehand with digita, passa_cracha or cancela.
 * OperatorSession uses the prompt for entrar, verifica_acesso and pede_senha, and keeps track of
 * who is logged in (atendente, vendedor) and who authorised the last operation (quem, quemfez).
 * pedidos records which codes opened a window, so the tests can see when no prompt was shown.
 */
#include "data/operators/operator_session.h"
#include "data/operators/scripted_password_prompt.h"

#include "core/check_digits.h"
#include "platform/scripted_alerts.h"
#include "support/shop_tables_test.h"

using kv::data::OperatorDirectory;
using kv::data::OperatorSession;
using kv::data::PasswordCheck;
using kv::data::ScriptedPasswordPrompt;

namespace {

// Badge strings carry their check digit, as a card reader would supply them.
const QString kCrachaJoao = kv::core::with_check_digit(u"560000000009");
const QString kCrachaPedro = kv::core::with_check_digit(u"560000000011");
// A valid badge that no employee has in the id column.
const QString kCrachaDeNinguem = kv::core::with_check_digit(u"560000000077");

class OperatorSessionTest : public kv::test::ShopTablesTest {
protected:
    void SetUp() override
    {
        ShopTablesTest::SetUp();
        create_shop_tables({"funcion", "acessos", "configs"});
        // Maria has no badge but holds code 238, João holds 220, 217 and 237, and Pedro holds only
        // the login code 211.
        add_employee(5, "MARIA", "maria", "123", "", {211, 238});
        add_employee(9, "JOAO SUPERVISOR", "joao", "s3nh@", kCrachaJoao, {211, 220, 217, 237});
        add_employee(11, "PEDRO", "pedro", "abc", kCrachaPedro, {211});
        // Built in this order because each object refers to the one before it; they are optional
        // because db() is only ready once the base SetUp has run.
        directory_.emplace(db());
        check_.emplace(*directory_, alerts_);
        prompt_.emplace(*check_);
    }

    void add_employee(int codigo, const QString& nome, const QString& usuario, const QString& senha,
                     const QString& cracha, std::initializer_list<int> acessos)
    {
        db().exec("insert into funcion (codigo, nome, codenome, senha, id) values (?,?,?,?,?)",
                  {codigo, nome, usuario, senha, cracha});
        for (int acesso : acessos)
            db().exec("insert into acessos (codigo, acesso) values (?,?)", {codigo, acesso});
    }

    // The flag plays the role of the configs setting read by le_pedirsenha: true asks for
    // passwords, false logs in automatically.
    OperatorSession session(bool pedirsenha) { return OperatorSession(*directory_, *prompt_, pedirsenha); }

    // Maria logs in with her password.
    OperatorSession logged_in_maria()
    {
        OperatorSession s = session(true);
        // Replies are queued before the call that opens the window, and each window takes one
        // reply.
        prompt_->digita("maria", "123");
        EXPECT_TRUE(s.entrar());
        return s;
    }

    // Destroyed in reverse order, so the prompt goes before the check, and the check before the
    // directory it refers to.
    kv::platform::ScriptedAlerts alerts_;
    std::optional<OperatorDirectory> directory_;
    std::optional<PasswordCheck> check_;
    std::optional<ScriptedPasswordPrompt> prompt_;
};

TEST_P(OperatorSessionTest, PasswordsAreAskedUnlessTheVendaRowSaysOtherwise)
{
    EXPECT_TRUE(kv::data::le_pedirsenha(db()));
    // A row for another program has no effect; only the VENDA row can turn passwords off.
    db().exec("insert into configs (programa, senha) values ('ESTOQUE', ?)", {false});
    EXPECT_TRUE(kv::data::le_pedirsenha(db()));
    db().exec("insert into configs (programa, senha) values ('VENDA', ?)", {false});
    EXPECT_FALSE(kv::data::le_pedirsenha(db()));
    db().exec("update configs set senha=? where programa='VENDA'", {true});
    EXPECT_TRUE(kv::data::le_pedirsenha(db()));
}

TEST_P(OperatorSessionTest, LoginMakesTheOperatorAttendantSalespersonAndDoer)
{
    const OperatorSession s = logged_in_maria();
    // Logging in opened a single window, for code 211.
    EXPECT_EQ(prompt_->pedidos(), QList<int>{211});
    EXPECT_EQ(s.atendente(), 5);
    EXPECT_EQ(s.nome_atendente(), "MARIA");
    EXPECT_EQ(s.vendedor(), 5);
    EXPECT_EQ(s.nome_vendedor(), "MARIA");
    EXPECT_EQ(s.quemfez(), 5);
    EXPECT_EQ(s.nomequemfez(), "MARIA");

    OperatorSession refused = session(true);
    prompt_->digita("maria", "124");
    EXPECT_FALSE(refused.entrar());
    // A wrong password leaves the session with no attendant, shown as 0.
    EXPECT_EQ(refused.atendente(), 0);
}

TEST_P(OperatorSessionTest, OperatorsOwnCodePassesSilentlyInHisName)
{
    OperatorSession s = logged_in_maria();
    // A supervisor lets her sell short of stock once...
    prompt_->digita("joao", "s3nh@");
    // Maria lacks 220, so a window opens and João's answer both authorises the operation and
    // becomes the doer.
    EXPECT_TRUE(s.verifica_acesso(220));
    EXPECT_EQ(s.quemfez(), 9);
    EXPECT_EQ(s.nomequemfez(), "JOAO SUPERVISOR");
    // ...then she finishes a sale on her own code: she, not he, did it.
    EXPECT_TRUE(s.verifica_acesso(238));
    EXPECT_EQ(prompt_->pedidos(), (QList<int>{211, 220}));
    EXPECT_EQ(s.quem(), 5);
    EXPECT_EQ(s.quemfez(), 5);
    EXPECT_EQ(s.nomequemfez(), "MARIA");
    // The supervisor's word held for one operation only.
    prompt_->cancela();
    // Asking for 220 again opens a new window, which proves João's earlier authorisation was not
    // kept.
    EXPECT_FALSE(s.verifica_acesso(220));
    EXPECT_EQ(prompt_->pedidos(), (QList<int>{211, 220, 220}));
    EXPECT_EQ(s.quemfez(), 5);
}

TEST_P(OperatorSessionTest, PasswordWindowAuthorisesOnlyAMatchingHolderOfTheCode)
{
    // A password containing a quote must still match exactly when typed.
    db().exec("update funcion set senha=? where codigo=9", {"o'k"});
    struct Case {
        QString usuario;
        QString senha;
        bool autorizado;
    };
    // Only João with his exact password gets through. An old or empty password, an empty user,
    // Pedro who lacks the code, and inputs built from quotes and SQL fragments are all compared as
    // plain text and refused.
    const Case cases[] = {
        {"joao", "o'k", true},
        {"joao", "s3nh@", false},
        {"joao", "", false},
        {"", "o'k", false},
        {"pedro", "abc", false},  // right password, code not held
        {"joao", "' or ''='", false},
        {"' or ''='", "' or ''='", false},
        {"joao' --", "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.usuario + " / " + c.senha).toStdString());
        OperatorSession s = session(true);
        prompt_->digita(c.usuario, c.senha);
        EXPECT_EQ(s.verifica_acesso(220), c.autorizado);
        EXPECT_EQ(s.quem(), c.autorizado ? 9 : 0);
        EXPECT_EQ(s.nomequem(), c.autorizado ? "JOAO SUPERVISOR" : "");
    }
    // Each case used up exactly its one queued reply, so no failure left the window waiting for
    // another.
    EXPECT_EQ(prompt_->pendentes(), 0);
}

TEST_P(OperatorSessionTest, BadgeAuthorisesItsHolderWithoutHisPassword)
{
    // The badge alone stands for the employee, whatever his password is.
    db().exec("update funcion set senha=null where codigo=9");
    OperatorSession s = logged_in_maria();

    prompt_->passa_cracha(kCrachaJoao);
    EXPECT_TRUE(s.verifica_acesso(220));
    EXPECT_EQ(s.quemfez(), 9);

    prompt_->passa_cracha(kCrachaPedro);
    // Pedro's badge is found, but he does not hold 220, so the request is refused.
    EXPECT_FALSE(s.verifica_acesso(220));

    // A badge of nobody keeps the window open for another try.
    prompt_->passa_cracha(kCrachaDeNinguem);
    prompt_->passa_cracha(kCrachaJoao);
    EXPECT_TRUE(s.verifica_acesso(220));
    EXPECT_EQ(alerts_.texts(), QStringList{"Usuário não encontrado !"});
    EXPECT_EQ(alerts_.beeps(), 1);

    // A wrong check digit is no badge: it is read as a user name.
    QString notABadge = kCrachaJoao;
    // Bumps the digit at index 12 by one, wrapping 9 to 0, so the check digit no longer fits.
    notABadge[12] = QChar('0' + (notABadge[12].digitValue() + 1) % 10);
    prompt_->passa_cracha(notABadge);
    EXPECT_FALSE(s.verifica_acesso(220));
    // Read as a user name, the broken badge fails without raising a second alert.
    EXPECT_EQ(alerts_.texts().size(), 1);
    EXPECT_EQ(prompt_->pendentes(), 0);
}

TEST_P(OperatorSessionTest, WithPasswordsOffChecksPassAsAutomaticoExceptTheAlwaysAskedCodes)
{
    OperatorSession s = session(false);
    // With passwords off, entrar asks nothing and logs in the built-in operator, code 1.
    EXPECT_TRUE(s.entrar());
    EXPECT_EQ(s.atendente(), 1);
    EXPECT_EQ(s.nome_atendente(), "AUTOMATICO");
    EXPECT_TRUE(s.verifica_acesso(220));
    EXPECT_TRUE(s.pede_senha(218));
    EXPECT_EQ(s.quemfez(), 1);
    EXPECT_EQ(s.nomequemfez(), "AUTOMATICO");
    EXPECT_TRUE(prompt_->pedidos().isEmpty());

    // Codes 217 and 237 still open a window even with passwords off: Pedro lacks them and is
    // refused, while João holds them and is accepted.
    for (int acesso : {217, 237}) {
        prompt_->digita("pedro", "abc");
        EXPECT_FALSE(s.pede_senha(acesso)) << acesso;
        prompt_->digita("joao", "s3nh@");
        EXPECT_TRUE(s.pede_senha(acesso)) << acesso;
        EXPECT_EQ(s.quem(), 9);
    }
    EXPECT_EQ(prompt_->pedidos(), (QList<int>{217, 217, 237, 237}));
}

KV_BOTH_ENGINES(OperatorSessionTest);

} // namespace
