/*
 * Exercises setting up a new shop through the admin layer: default and identity filling, the
 * municipality table, identity checks, operators, the readiness check and fiscal settings. It then
 * covers the interactive init-shop command and terminal folders. Parameterised tests run once per
 * engine; BothEngines creates the shop member before each body calls init_shop and then open. The
 * NewTerminal fixture builds a shop with identity, a manager and a CSC, plus a terminal folder
 * that points at it. Each terminal test therefore starts with only the certificate missing.
 */
#include "shop_database.h"

#include "data/operators/codigos_acesso.h"
#include "data/operators/operator_directory.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/cli.h"
#include "tools/kv-admin/admin/console_input.h"
#include "tools/kv-admin/admin/fiscal_settings.h"
#include "tools/kv-admin/admin/municipios.h"
#include "tools/kv-admin/admin/operator_admin.h"
#include "tools/kv-admin/admin/shop_check.h"
#include "tools/kv-admin/admin/shop_defaults.h"
#include "tools/kv-admin/admin/shop_identity.h"
#include "tools/kv-admin/admin/shop_init.h"
#include "tools/kv-admin/admin/terminal_init.h"
#include "fiscal/pki/test_pki.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kv::admin {
namespace {

using NewShop = test::BothEngines;
using S = QString;

// CNPJ, state registration and IBGE code all agree with UF SP, so identity_problems finds nothing
// here and each later edit yields exactly the problems asserted.
ShopIdentity made_up_identity()
{
    return {
        {S("cnpj"), S("11222333000181")},     {S("razao"), S("Ferragem Exemplo Ltda")},
        {S("fantasia"), S("Ferragem Exemplo")}, {S("endereco"), S("Rua das Flores")},
        {S("numero"), S("100")},               {S("bairro"), S("Centro")},
        {S("cidade"), S("Campinas")},          {S("uf"), S("SP")},
        {S("ibge"), S("3509502")},             {S("cep"), S("13010-000")},
        {S("ie"), S("110042490114")},          {S("crt"), S("1")},
    };
}

// Runs the default fill before writing the identity, so one callback gives init_shop both the
// default rows and the shop's own data.
void fill_with_identity(data::Connection& shop)
{
    fill_new_shop(shop);
    write_shop_identity(shop, made_up_identity());
}

NewOperator manager()
{
    // The fourth field is the badge, left empty. The dereference assumes the role gerente is known
    // to access_codes_of_role.
    return {S("Gerente Exemplo"), S("gerente"), S("s3nh@"), QString(), *access_codes_of_role(S("gerente"))};
}

TEST_P(NewShop, TheDefaultsAndTheIdentityAreWhatTheTerminalReads)
{
    shop->init_shop(false, fill_with_identity);
    data::Connection db = shop->open();
    // The acesso table holds one row per known access code.
    EXPECT_EQ(db.scalar("select count(*) from acesso").toInt(), access_codes().size());
    EXPECT_EQ(db.scalar("select atalho from formas where descricao='DINHEIRO' and evento=0").toString(), "D");
    // The walk-in consumer is the first customer, and lives where the shop is.
    const auto consumer = db.query_row("select * from cliente order by codigo");
    ASSERT_TRUE(consumer.has_value());
    EXPECT_EQ(consumer->toString("nome"), "CONSUMIDOR");
    EXPECT_EQ(consumer->toString("cidade"), "CAMPINAS");
    const auto sistema = db.query_row("select * from sistema");
    ASSERT_TRUE(sistema.has_value());
    // The identity went in as bare digits and mixed case. sistema stores CNPJ and IE punctuated
    // and the razão social upper-cased, while the CEP, already punctuated, is kept as given.
    EXPECT_EQ(sistema->toString("cnpj"), "11.222.333/0001-81");
    EXPECT_EQ(sistema->toString("ie"), "110.042.490.114");
    EXPECT_EQ(sistema->toString("razao"), "FERRAGEM EXEMPLO LTDA");
    EXPECT_EQ(sistema->toString("cep"), "13010-000");
    // The shop's town row carries the IBGE code from the identity.
    EXPECT_EQ(db.scalar("select id from cidades where uf='SP' and cidade='CAMPINAS'").toString(), "3509502");
    EXPECT_EQ(db.scalar("select crt from confignf").toInt(), 0);  // Simples Nacional, stored one less
    EXPECT_EQ(db.scalar("select NFCE_sem_ST_Cst from confignf").toString(), "102");
    // Every municipality, with its accents, the shop's town once.
    EXPECT_EQ(db.scalar("select count(*) from cidades").toInt(), 5570);
    // The shop's town is already in the full table and is not added a second time.
    EXPECT_EQ(db.scalar("select count(*) from cidades where id='3509502'").toInt(), 1);
    const auto town = db.query_row("select codigouf, uf, cidade from cidades where id='4318705'");
    ASSERT_TRUE(town.has_value());
    EXPECT_EQ(town->toString("codigouf"), "43");
    EXPECT_EQ(town->toString("uf"), "RS");
    EXPECT_EQ(town->toString("cidade"), "SÃO LEOPOLDO");
}

TEST_P(NewShop, AMalformedTableOfMunicipalitiesReplacesNothing)
{
    shop->init_shop(false, fill_new_shop);
    data::Connection db = shop->open();
    QTemporaryDir folder;
    const QString file = folder.filePath("municipios.csv");
    // Both files must throw: one has a last row whose code has too few digits, the other has a
    // header and no rows.
    for (const QByteArray& contents : {QByteArray("codigo,municipio,uf\n4314902,Porto Alegre,RS\n43149,Canoas,RS\n"),
                                       QByteArray("codigo,municipio,uf\n")}) {
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(contents);
        written.close();
        EXPECT_THROW(load_municipios(db, file), AdminError);
    }
    // A missing file throws too. After all three failures the table still holds the count of a
    // freshly filled shop.
    EXPECT_THROW(load_municipios(db, folder.filePath("nenhum.csv")), AdminError);
    EXPECT_EQ(db.scalar("select count(*) from cidades").toInt(), 5570);
}

TEST(ShopIdentity, EachWrongFieldIsNamed)
{
    ShopIdentity identity = made_up_identity();
    // The baseline has no problems, so every problem below comes from the edits that follow.
    EXPECT_TRUE(identity_problems(identity).isEmpty()) << identity_problems(identity).join('\n').toStdString();
    identity[S("cnpj")] = S("11222333000180");
    identity[S("uf")] = S("RJ");        // the registration and the town are of São Paulo
    identity[S("crt")] = S("5");
    identity.remove(S("razao"));
    const QStringList problems = identity_problems(identity);
    // Four edits give five problems, because the wrong UF invalidates both the IBGE code and the
    // IE. The problems come in the order asserted below.
    ASSERT_EQ(problems.size(), 5) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].startsWith("CNPJ inválido"));
    EXPECT_TRUE(problems[1].startsWith("Falta Razão social"));
    EXPECT_TRUE(problems[2].startsWith("Código IBGE do município inválido para a UF RJ"));
    EXPECT_TRUE(problems[3].startsWith("Inscrição estadual inválida para a UF RJ"));
    EXPECT_TRUE(problems[4].startsWith("CRT inválido"));
}

TEST_P(NewShop, AnOperatorLogsInWithThePasswordHeWasGivenUntilDisabled)
{
    shop->init_shop(false, fill_with_identity);
    data::Connection db = shop->open();
    // The returned codigo is kept for disabling the manager later.
    const int codigo = add_operator(db, manager());
    NewOperator cashier{S("Caixa Um"), S("caixa1"), S("1111"), S("5600000000014"), *access_codes_of_role(S("caixa"))};
    add_operator(db, cashier);
    data::OperatorDirectory directory(db);
    // The operator was added with a lower-case login and is authorized under its upper-case form.
    EXPECT_TRUE(directory.autorizar(S("GERENTE"), S("s3nh@"), data::codigo_acesso::Entrada).has_value());
    EXPECT_FALSE(directory.autorizar(S("GERENTE"), S("errada"), data::codigo_acesso::Entrada).has_value());
    EXPECT_TRUE(directory.autorizar(S("CAIXA1"), S("1111"), data::codigo_acesso::Finalizar).has_value());
    // The cashier's role grants Finalizar but not VendasRealizadas, so authorization depends on
    // the access code as well as the password.
    EXPECT_FALSE(directory.autorizar(S("CAIXA1"), S("1111"), data::codigo_acesso::VendasRealizadas).has_value());

    // The same login, an unknown code, a long password or a bad badge write nothing.
    EXPECT_THROW(add_operator(db, manager()), AdminError);
    // One unknown code refuses the whole list. Repeats and blanks after commas are dropped,
    // keeping the first-seen order.
    EXPECT_THROW(parse_access_codes(S("211,999")), AdminError);
    EXPECT_EQ(parse_access_codes(S("211, 238,211")), QList<int>({211, 238}));
    NewOperator wrong = manager();
    wrong.codenome = S("outro");
    // An eleven-character password is refused.
    wrong.senha = S("12345678901");
    EXPECT_THROW(add_operator(db, wrong), AdminError);
    wrong.senha = S("1234");
    // With an acceptable password the bad badge alone is refused.
    wrong.cracha = S("5600000000018");
    EXPECT_THROW(add_operator(db, wrong), AdminError);
    // Only the manager and the cashier exist, so each refused add wrote nothing.
    EXPECT_EQ(db.scalar("select count(*) from funcion").toInt(), 2);

    // find_operator looks up by login and gives what change_password takes.
    change_password(db, find_operator(db, S("gerente")), S("nova"));
    EXPECT_TRUE(directory.autorizar(S("GERENTE"), S("nova"), data::codigo_acesso::Entrada).has_value());
    // After disabling, the new password no longer authorizes, and the manager is listed with no
    // acessos.
    disable_operator(db, codigo);
    EXPECT_FALSE(directory.autorizar(S("GERENTE"), S("nova"), data::codigo_acesso::Entrada).has_value());
    const QList<OperatorSummary> listed = list_operators(db);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[0].acessos.isEmpty());
    EXPECT_TRUE(listed[1].temCracha);
    EXPECT_THROW(find_operator(db, S("ninguem")), AdminError);
}

// A missing subject records a test failure and returns Ok, so the test goes on to its other
// expectations.
CheckLine::State state_of(const QList<CheckLine>& lines, const QString& subject)
{
    for (const CheckLine& line : lines)
        if (line.subject == subject)
            return line.state;
    ADD_FAILURE() << "no line " << subject.toStdString();
    return CheckLine::State::Ok;
}

// A complete shop passes; each piece taken away in turn blocks its own line.
TEST_P(NewShop, CheckNamesEachMissingPiece)
{
    const struct {
        const char* subject;
        const char* removal;
    } cases[] = {
        {"Operador gerente", "delete from acessos where acesso=5003"},
        {"Operador gerente", "update funcion set senha=null"},
        {"Formas de pagamento", "delete from formas where evento=0"},
        {"Identidade da loja", "update sistema set ie='110042490115'"},
        {"Identidade da loja", "delete from cidades"},
        {"Identidade da loja", "update sistema set razao=''"},
        {"CSC", "update confignf set NFCE_token=null"},
        {"Série da NFC-e", "update confignf set NFCE_Serie=null"},
        {"Tabelas da loja", "drop table ofertas"},
    };
    for (const auto& c : cases) {
        // Each case starts from a forced re-init, so the previous case's removal does not carry
        // over.
        shop->init_shop(true, fill_with_identity);
        data::Connection db = shop->open();
        add_operator(db, manager());
        // The manager, CSC and series are not written by the identity fill; with them added,
        // nothing blocks selling.
        set_csc(db, S("1"), S("ABCDEF0123456789ABCDEF0123456789"));
        set_series(db, S("2"));
        const QList<CheckLine> complete = check_shop(db);
        EXPECT_FALSE(blocks_selling(complete)) << c.subject;
        // Ambiente only warns on a complete shop, so it does not count among the blocking lines
        // below.
        EXPECT_EQ(state_of(complete, S("Ambiente")), CheckLine::State::Warning);

        db.exec(S::fromLatin1(c.removal));
        const QList<CheckLine> lines = check_shop(db);
        EXPECT_EQ(state_of(lines, S::fromUtf8(c.subject)), CheckLine::State::Blocking) << c.removal;
        int blocking = 0;
        for (const CheckLine& line : lines)
            blocking += line.state == CheckLine::State::Blocking;
        // Exactly one line blocks, so each removal is caught by its own check and by no other.
        EXPECT_EQ(blocking, 1) << c.removal;
    }
}

TEST_P(NewShop, FiscalSettingsRefuseWhatTheAuthorityWouldNot)
{
    shop->init_shop(false, fill_with_identity);
    data::Connection db = shop->open();
    // Refused here: a seven-digit CSC id, a five-character token, an unknown environment name and
    // series 890.
    EXPECT_THROW(set_csc(db, S("1234567"), S("ABCDEF0123456789")), AdminError);
    EXPECT_THROW(set_csc(db, S("1"), S("CURTO")), AdminError);
    EXPECT_THROW(set_environment(db, S("teste")), AdminError);
    EXPECT_THROW(set_series(db, S("890")), AdminError);
    set_csc(db, S("2"), S("ABCDEF0123456789"));
    set_environment(db, S("producao"));
    set_series(db, S("0"));
    const auto confignf = db.query_row("select * from confignf");
    ASSERT_TRUE(confignf.has_value());
    // The CSC id is stored zero-padded to six digits, so 2 becomes 000002. producao is stored as
    // operacao 1, and series 0 is accepted.
    EXPECT_EQ(confignf->toString("NFCE_id_token"), "000002");
    EXPECT_EQ(confignf->toInt("operacao"), 1);
    EXPECT_EQ(confignf->toInt("NFCE_Serie"), 0);
}

// Instantiates every NewShop TEST_P once per engine.
KV_BOTH_ENGINES(NewShop);

// On a terminal what the options leave out or get wrong is asked for, field
// by field, until it is right.
TEST(InitShop, AsksForTheIdentityOnATerminal)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(S("dados"));
    // The --cnpj option is invalid, so the CNPJ is asked first. The first IE answer has a wrong
    // last digit and is refused, and the next answer is accepted.
    ScriptedInput answers({S("11.222.333/0001-81"), S("Ferragem Exemplo Ltda"), S("Ferragem Exemplo"), S("Rua A"),
                           S("10"), S(""), S("Centro"), S("Campinas"), S("SP"), S("3509502"), S("13010000"),
                           S("110042490115"), S("110042490114"), S("1"), S(""), S("")},
                          true);
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int status = run_command({S("init-shop"), S("--dir"), data, S("--cnpj"), S("11222333000180")}, out, err,
                                   answers);
    out.flush();
    err.flush();
    // The command still succeeds; the two refused inputs are only reported on err.
    ASSERT_EQ(status, 0) << errText.toStdString();
    EXPECT_TRUE(errText.contains(S("CNPJ inválido"))) << errText.toStdString();
    EXPECT_TRUE(errText.contains(S("Inscrição estadual inválida para a UF SP"))) << errText.toStdString();
    data::Connection db = open_shop_dir(data);
    // The stored values come from the corrected answers and are punctuated.
    EXPECT_EQ(db.scalar("select ie from sistema").toString(), "110.042.490.114");
    EXPECT_EQ(db.scalar("select cnpj from sistema").toString(), "11.222.333/0001-81");

    // The input ending half-way writes nothing.
    ScriptedInput cut({S("11.222.333/0001-81")}, true);
    const QString other = dir.filePath(S("outra"));
    // With the answers exhausted after one prompt, the command returns 1 and does not create the
    // data folder.
    EXPECT_EQ(run_command({S("init-shop"), S("--dir"), other}, out, err, cut), 1);
    EXPECT_FALSE(QFileInfo::exists(other));
}

// A terminal folder of a complete shop: the certificate, the technician and
// the printer are the terminal's own lines.
class NewTerminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The terminal is initialised against the shop's data folder and given a technician and a
        // printer address, so only the certificate is still missing.
        init_shop_dir(shopDir(), false, fill_with_identity);
        data::Connection db = open_shop_dir(shopDir());
        add_operator(db, manager());
        set_csc(db, S("1"), S("ABCDEF0123456789ABCDEF0123456789"));
        ShopLocation location;
        location.data_dir = shopDir();
        init_terminal(terminalDir(), location, false);
        set_technician(terminalDir(), {S("44.555.666/0001-81"), S("Suporte"), S("suporte@exemplo.com"), S("1133334444")});
        open_terminal_dir(terminalDir()).exec(S("update path set KV_Nome_Impressora_80mm='socket://127.0.0.1:9100'"));
    }

    QString shopDir() const { return dir.filePath(S("dados")); }
    QString terminalDir() const { return dir.filePath(S("caixa")); }

    // A PFX of the shop valid for `days` from now.
    QString pfx(int days, const QString& password = S("segredo"))
    {
        const fiscal::TestPki pki;
        // The number of days is part of the file name, so certificates of different validity do
        // not overwrite each other.
        const QString file = dir.filePath(S("loja%1.pfx").arg(days));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(pki.pfx(pki.issue_shop(S("FERRAGEM EXEMPLO LTDA"), S("11222333000181"), {-1, days + 1}), password));
        return file;
    }

    QList<CheckLine> check(const QString& printerProblem = {})
    {
        CheckContext context{QDateTime::currentDateTime()};
        // The printer probe is replaced: an empty string lets the printer line pass, and any text
        // makes it block.
        context.printer = [printerProblem](const QString&) { return printerProblem; };
        return check_terminal(terminalDir(), context);
    }

    QTemporaryDir dir;
};

TEST_F(NewTerminal, EveryLinePassesOnceTheCertificateIsInstalled)
{
    // Before any certificate is installed, its line blocks.
    EXPECT_EQ(state_of(check(), S("Certificado digital")), CheckLine::State::Blocking);

    // A wrong PFX password throws. The right one installs the certificate and returns the CNPJ it
    // was issued for.
    EXPECT_THROW(install_certificate(terminalDir(), pfx(365), S("errada"), QDateTime::currentDateTime()), AdminError);
    const CertificateInfo info = install_certificate(terminalDir(), pfx(365), S("segredo"), QDateTime::currentDateTime());
    EXPECT_EQ(info.cnpj, "11222333000181");
    // The installed copy must be readable by neither group nor others.
    EXPECT_EQ(QFileInfo(certificate_copy_file(terminalDir())).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    const QList<CheckLine> lines = check();
    for (const CheckLine& line : lines)
        EXPECT_NE(line.state, CheckLine::State::Blocking) << line.subject.toStdString() << ": " << line.detail.toStdString();
    EXPECT_FALSE(blocks_selling(lines));

    // A reported printer problem makes the printer line blocking.
    EXPECT_EQ(state_of(check(S("Impressora não encontrada")), S("Impressora de cupom")), CheckLine::State::Blocking);

    // A certificate that ends within a month blocks already.
    install_certificate(terminalDir(), pfx(20), S("segredo"), QDateTime::currentDateTime());
    EXPECT_EQ(state_of(check(), S("Certificado digital")), CheckLine::State::Blocking);
}

TEST_F(NewTerminal, UnreachableDataIsTheFirstAndOnlyLine)
{
    // With the shop's SQLite file gone, check_terminal stops at the data line and reports nothing
    // else.
    QFile::remove(QDir(shopDir()).filePath(S("dados.db")));
    const QList<CheckLine> lines = check();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].subject, "Dados acessíveis");
    EXPECT_EQ(lines[0].state, CheckLine::State::Blocking);
}

} // namespace
} // namespace kv::admin
