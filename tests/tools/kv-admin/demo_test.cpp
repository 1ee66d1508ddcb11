/*
 * Checks the demo shop that kv-admin builds: its identity and counters, terminal certificate,
 * printer and mail settings aimed at the simulators, customers, operators, payment forms, products
 * and towns, and that kv-nfce can write its example. One shop on SQLite is built for the whole
 * suite and shared by every case; a separate case builds a three-counter shop on a PostgreSQL
 * server when one is configured.
 */
#include "core/check_digits.h"
#include "core/documents.h"
#include "data/data_module.h"
#include "documents/impressoras_do_terminal.h"
#include "fiscal/pki/certificate.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/demo_mail.h"
#include "tools/kv-admin/admin/demo_printer.h"
#include "tools/kv-admin/admin/demo_shop.h"

#include "support/pg_scratch.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace kv::admin {
namespace {

// One demo shop for every case: building it is the slow part.
class Demo : public ::testing::Test {
protected:
    // Runs once before the first case; an exception is kept as text instead of escaping, so each
    // case fails with the reason rather than the whole run stopping.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        DemoOptions options;
        // A fixed today, which the promotion case checks its dates against.
        options.today = QDate(2026, 12, 13);
        options.generatedProducts = 500;
        try {
            create_demo(dir->path(), options, false);
            module = new data::DataModule(QDir(dir->path()).filePath("terminal"));
        } catch (const std::exception& e) {
            setUpFailure = e.what();
        }
    }
    // module stays null when setup failed, so every case stops here with the saved message.
    void SetUp() override { ASSERT_TRUE(module) << setUpFailure; }
    static void TearDownTestSuite()
    {
        // The module, opened on a folder inside dir, is deleted before the folder itself.
        delete module;
        delete dir;
    }
    static data::Connection& shop() { return module->shared(); }

    static QTemporaryDir* dir;
    static data::DataModule* module;
    static std::string setUpFailure;
};

std::string Demo::setUpFailure;

QTemporaryDir* Demo::dir = nullptr;
data::DataModule* Demo::module = nullptr;

TEST_F(Demo, ShopIdentityAndCounters)
{
    const auto sistema = shop().query_row("select * from sistema");
    ASSERT_TRUE(sistema);
    EXPECT_EQ(sistema->toString("uf"), "RS");
    EXPECT_TRUE(core::is_valid_cnpj(sistema->toString("cnpj")));
    EXPECT_FALSE(sistema->toString("ie").isEmpty());
    EXPECT_FALSE(sistema->toString("balanca_mascara_leitura").isEmpty());
    // The receipt counter starts at 0, while the customer and product counters equal the highest
    // codes already in use.
    EXPECT_EQ(sistema->toInt("CUPOM_Numero_sequencial"), 0);
    EXPECT_EQ(sistema->toInt("CLI_Numero_sequencial"), shop().scalar("select max(codigo) from cliente").toInt());
    EXPECT_EQ(sistema->toInt("PROD_Numero_sequencial"), shop().scalar("select max(codigo) from produtos").toInt());

    const auto confignf = shop().query_row("select operacao, NFCE_id_token, NFCE_token from confignf");
    ASSERT_TRUE(confignf);
    EXPECT_EQ(confignf->toInt("operacao"), 0);
    EXPECT_FALSE(confignf->toString("NFCE_token").isEmpty());
}

TEST_F(Demo, TheTerminalSignsWithTheShopsOwnTestCertificate)
{
    const auto path = module->local().query_row("select tipo_certificado, Pasta_arquivo_PFX, Senha_Certificado_PFX from path");
    ASSERT_TRUE(path);
    EXPECT_NE(path->toInt("tipo_certificado"), 0);
    const fiscal::ShopCertificate certificate =
        fiscal::load_pfx_file(path->toString("Pasta_arquivo_PFX"), path->toString("Senha_Certificado_PFX"));
    EXPECT_EQ(certificate.cnpj(), shop().scalar("select cnpj from sistema").toString());
    EXPECT_TRUE(QFile::exists(QDir(dir->path()).filePath("certificados/ca.pem")));
}

TEST_F(Demo, ReceiptsAndTheDanfceGoToAnEscPosPrinterOnTheSimulatorsPort)
{
    const documents::PerfilImpressora perfil = documents::perfil_do_terminal(module->local());
    ASSERT_TRUE(perfil.encontrado);
    EXPECT_EQ(perfil.largura, 48);
    EXPECT_EQ(perfil.largura_comprimido, 64);
    // The barcode command carries the first 12 digits of 7891234567895, without the final check
    // digit 5, followed by a zero.
    EXPECT_EQ(perfil.inicializar, QString(QChar(27)) + QChar(64));
    EXPECT_EQ(perfil.comando_barras("7891234567895"),
              QString(QChar(29)) + QChar(107) + QChar(2) + "789123456789" + QChar(0));
    const QString impressora = QStringLiteral("socket://127.0.0.1:%1").arg(kDemoPrinterPort);
    // Both the 80 mm receipt printer and the DANFCE printer point at the simulator's local port.
    EXPECT_EQ(documents::nome_impressora_80mm(module->local()), impressora);
    EXPECT_EQ(documents::nome_impressora_danfce(module->local()), impressora);
    const auto path = module->local().query_row(QStringLiteral("select KV_Imprimir_Cupom_Automatico,preview from path"));
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->toBool(QStringLiteral("KV_Imprimir_Cupom_Automatico")));
    EXPECT_TRUE(path->toBool(QStringLiteral("preview")));
}

TEST_F(Demo, MailGoesToTheSimulatorsPortWithItsLogin)
{
    const auto confignf = shop().query_row("select smtp_host,smtp_porta,smtp_user,smtp_senha,smtp_ssl,smtp_tls from confignf");
    ASSERT_TRUE(confignf);
    EXPECT_EQ(confignf->toString("smtp_host"), "127.0.0.1");
    EXPECT_EQ(confignf->toString("smtp_porta").toInt(), kDemoMailPort);
    EXPECT_EQ(confignf->toString("smtp_user"), kDemoMailUser);
    EXPECT_EQ(confignf->toString("smtp_senha"), kDemoMailPassword);
    EXPECT_FALSE(confignf->toBool("smtp_ssl"));
    EXPECT_FALSE(confignf->toBool("smtp_tls"));
}

TEST_F(Demo, CustomersBeginWithTheWalkInConsumerAndCarryValidDocuments)
{
    // Ordered by code, the first customer is the walk-in consumer, which the loop below skips.
    const data::Rows rows = shop().query("select nome, cnpj from cliente order by codigo");
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows.front().toString("nome"), "CONSUMIDOR");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const QString document = rows[i].toString("cnpj");
        EXPECT_TRUE(core::is_valid_cpf(document) || core::is_valid_cnpj(document)) << document.toStdString();
    }
}

TEST_F(Demo, OperatorsHaveBadgesAndRightsAndNoPasswordIsAsked)
{
    for (const data::Row& row : shop().query("select id from funcion")) {
        const QString badge = row.toString("id");
        EXPECT_TRUE(badge.startsWith("56") && core::is_valid_ean13(badge)) << badge.toStdString();
    }
    // Checked by count: pairs of an operator with access 211 must number as many as the operators.
    const QVariant grants = shop().scalar(
        "select count(*) from funcion, acessos where acessos.codigo=funcion.codigo and acesso=211");
    EXPECT_EQ(grants.toInt(), shop().scalar("select count(*) from funcion").toInt());
    // No grant may name an access code missing from acesso.
    EXPECT_EQ(shop().scalar("select count(*) from acessos a where not exists "
                            "(select 1 from acesso where acesso.codigo=a.acesso)").toInt(), 0);
    // The VENDA program's configs row has passwords off.
    EXPECT_FALSE(module->local().query_row("select senha from configs where programa='VENDA'")->toBool("senha"));
}

TEST_F(Demo, PaymentFormsAndPlans)
{
    QSet<QString> shortcuts;
    QSet<int> eventos;
    for (const data::Row& row : shop().query("select atalho, evento from formas")) {
        eventos << row.toInt("evento");
        // Forms without a shortcut are only counted for their evento; shortcuts that are set must
        // be unique.
        if (row.isNull("atalho"))
            continue;
        EXPECT_FALSE(shortcuts.contains(row.toString("atalho"))) << "repeated shortcut";
        shortcuts << row.toString("atalho");
    }
    for (int evento : {0, 1, 2, 5, 7, 9})
        EXPECT_TRUE(eventos.contains(evento)) << evento;
    EXPECT_GE(shop().scalar("select count(*) from desdobra").toInt(), 3);
    // The change form named in the terminal's path must match exactly one form by description.
    const QString troco = module->local().scalar("select KV_formatroco from path").toString();
    EXPECT_EQ(shop().scalar("select count(*) from formas where descricao=?", {troco}).toInt(), 1);
}

TEST_F(Demo, ProductsCompositionsScaleGoodsAndPromotion)
{
    const int total = shop().scalar("select count(*) from produtos").toInt();
    // At least the 500 generated products asked for in the options, plus 200 more.
    EXPECT_GE(total, 200 + 500);
    int barcodes = 0;
    for (const data::Row& row : shop().query("select barra from produtos where barra is not null")) {
        ++barcodes;
        EXPECT_TRUE(core::is_valid_ean13(row.toString("barra"))) << row.toString("barra").toStdString();
    }
    // count(distinct) ignores nulls, so equality with the count of non-null barcodes means no two
    // products share one.
    EXPECT_EQ(shop().scalar("select count(distinct barra) from produtos").toInt(), barcodes);

    EXPECT_GE(shop().scalar("select count(*) from produtos where balanca=? and codigo_balanca>0", {true}).toInt(), 5);
    EXPECT_GE(shop().scalar("select count(distinct produto) from prod1").toInt(), 1);
    // Every composition row refers to existing products on both sides.
    EXPECT_EQ(shop().scalar("select count(*) from prod1 where codigo not in (select codigo from produtos) "
                            "or produto not in (select codigo from produtos)").toInt(), 0);

    // Takes the first promotion joined to its product: its price must be below the normal price
    // and its dates must enclose the fixed today.
    const auto promotion = shop().query_row(
        "select ofertas.venda promo, produtos.venda preco, dti, dtf from ofertas, produtos "
        "where produtos.codigo=ofertas.codigo");
    ASSERT_TRUE(promotion);
    EXPECT_LT(promotion->toDouble("promo"), promotion->toDouble("preco"));
    EXPECT_LE(promotion->toDate("dti"), QDate(2026, 12, 13));
    EXPECT_GE(promotion->toDate("dtf"), QDate(2026, 12, 13));
}

// Seven digits: the state's two, the town's four and a check digit over
// them, weights 1 and 2 alternating, the digits of each product summed.
// Nine towns created after the rule was set carry codes outside it.
bool is_official_city_code(const QString& id)
{
    static const QStringList outside_the_rule = {"2201919", "2201988", "2202251", "2611533", "3117836",
                                                 "3152131", "4305871", "5203939", "5203962"};
    // The listed codes pass at once, before the length and digit checks.
    if (outside_the_rule.contains(id))
        return true;
    // Anything but exactly seven digits fails.
    if (id.size() != 7 || !std::all_of(id.begin(), id.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    // For 1234566 the first six digits with weights 1,2,1,2,1,2 give 1, 4, 3, 8, 5 and 12, whose
    // digits sum to 24; (10 − 4) % 10 = 6 matches the last digit, so it passes, and 1234567 would
    // fail.
    int sum = 0;
    for (int i = 0; i < 6; ++i) {
        const int product = id[i].digitValue() * (i % 2 == 0 ? 1 : 2);
        sum += product / 10 + product % 10;
    }
    return (10 - sum % 10) % 10 == id[6].digitValue();
}

TEST_F(Demo, EveryTownOfTheShopAndItsPeopleHasItsOfficialCode)
{
    // The whole country's towns, those of Rio Grande do Sul under code 43.
    for (const data::Row& city : shop().query("select id, codigouf, uf from cidades")) {
        EXPECT_TRUE(is_official_city_code(city.toString("id"))) << city.toString("id").toStdString();
        // The state code must be the first two digits of the town's id; RS towns must have 43 and
        // no other state may.
        EXPECT_EQ(city.toString("codigouf"), city.toString("id").left(2));
        EXPECT_EQ(city.toString("uf") == "RS", city.toString("codigouf") == "43") << city.toString("id").toStdString();
    }
    EXPECT_EQ(shop().scalar("select count(*) from cidades").toInt(), 5570);
    const QString townOf = "select id from cidades where uf=? and upper(cidade)=upper(?)";
    const auto sistema = shop().query_row("select cidade, uf from sistema");
    ASSERT_TRUE(sistema);
    // The shop's own town must be found by state and case-insensitive name.
    EXPECT_FALSE(shop().scalar(townOf, {sistema->toString("uf"), sistema->toString("cidade")}).isNull());
    // Each customer's stored town id must equal the id found from its state and town name.
    for (const data::Row& person : shop().query("select nome, cidade, uf, idcidade from cliente"))
        EXPECT_EQ(shop().scalar(townOf, {person.toString("uf"), person.toString("cidade")}).toString(),
                  person.toString("idcidade"))
            << person.toString("nome").toStdString();
}

TEST_F(Demo, KvNfceWritesTheShopsExampleAsItStands)
{
    // Runs kv-nfce on the demo terminal's folder; the written example must name, in cMunFG, the id
    // of the town called PORTO ALEGRE.
    const QString xml = QDir(dir->path()).filePath("exemplo.xml");
    QProcess nfce;
    nfce.start(QStringLiteral(KV_BIN_DIR "/kv-nfce"),
               {"example", "--dir", QDir(dir->path()).filePath("terminal"), "--out", xml});
    ASSERT_TRUE(nfce.waitForFinished(60000));
    ASSERT_EQ(nfce.exitCode(), 0) << nfce.readAllStandardError().toStdString();
    QFile file(xml);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString town = shop().scalar("select id from cidades where cidade='PORTO ALEGRE'").toString();
    EXPECT_TRUE(file.readAll().contains("<cMunFG>" + town.toUtf8() + "</cMunFG>"));
}

TEST_F(Demo, ASecondRunRefusesTheExistingShop)
{
    DemoOptions options;
    options.today = QDate(2026, 12, 13);
    // A second create_demo on the same folder throws, and the shop built by the suite keeps its
    // 700 or more products.
    EXPECT_THROW(create_demo(dir->path(), options, false), AdminError);
    EXPECT_GE(shop().scalar("select count(*) from produtos").toInt(), 700);
}

TEST(PostgresDemo, CountersInRemoteModeOnOneServerShop)
{
    KV_REQUIRE_POSTGRES();
    test::PgScratch pg;
    QTemporaryDir dir;
    // The scratch server speaks no TLS; its password comes from PGPASSWORD.
    const QString conninfo = QString("host=%1 port=%2 user=%3 dbname=%4 sslmode=disable")
                                 .arg(pg.host())
                                 .arg(pg.port())
                                 .arg(pg.user(), pg.database());
    // Builds three counter folders on one server, with the fixed date in the options.
    create_postgres_demo(dir.path(), conninfo, 3, {QDate(2026, 12, 13), 0}, false);

    EXPECT_TRUE(QFileInfo(QDir(dir.path()).filePath("dados")).isDir()) << "the folder the file service serves";
    QSet<QString> captions;
    for (int counter = 1; counter <= 3; ++counter) {
        // Each counter's folder opens in remote mode on the default data folder and sees the
        // shared products; its local path row gives it its own caption.
        data::DataModule module(demo_counter_folder(dir.path(), counter));
        EXPECT_FALSE(module.local_mode());
        EXPECT_EQ(module.pasta_dados(), data::kPastaDadosPadrao);
        EXPECT_GT(module.shared().scalar("select count(*) from produtos").toInt(), 100);
        captions << module.local().scalar("select id from path").toString();
    }
    // The three captions must be distinct, CAIXA 01 to CAIXA 03.
    EXPECT_EQ(captions, (QSet<QString>{"CAIXA 01", "CAIXA 02", "CAIXA 03"}));
}

} // namespace
} // namespace kv::admin
