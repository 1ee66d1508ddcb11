/*
 * Exercises the customer registry window. The cases cover a new customer from a CPF and a CEP
 * lookup, document search, the rules on leaving fields, updating an already registered document,
 * city lookup, disabled lookups and picture deletion behind an access check. ConsultasFalsas
 * replaces the remote lookups with answers each case sets and records every request. cadastro()
 * builds one ContextoCadastro per case over the fixture's database, operator, alerts, clock and
 * local data folder. SetUp adds the sequence counter, an access row and three cities, two of which
 * share a name.
 */
#include "customers/imagens_cliente.h"
#include "customers/screens/frmbuscacidades.h"
#include "customers/screens/frmcadcli.h"

#include "platform/local_data_folder_files.h"
#include "tests/customers/screens/customer_windows_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using kv::customers::Tfrmcadcli;
using kv::test::quando_abrir;

// The lookups answer what the case sets and record what they were asked.
class ConsultasFalsas final : public kv::remote::ConsultasCadastro {
public:
    // Records the request and answers only when the CNPJ equals the one the case set; otherwise
    // the record is left as the window passed it.
    void consultar_empresa_servico(const QString& cnpj, kv::remote::TCadastro_cliente& cadastro) override
    {
        pedidos << "empresa " + cnpj;
        if (empresa.cnpj == cnpj)
            cadastro = empresa;
    }
    void consultar_cep_servico(const QString& cep, const QString& uf, kv::remote::TEndereco& resposta) override
    {
        pedidos << "cep " + cep + " " + uf;
        if (endereco.cep == cep)
            resposta = endereco;
    }
    // The SEFAZ and Receita lookups only record the request and never fill the record.
    void consultar_cnpj_sefaz(const QString& cnpj, const QString&, kv::remote::TCadastro_cliente&) override
    {
        pedidos << "sefaz " + cnpj;
    }
    void consultar_cnpj_receita(const QString& cnpj, kv::remote::TCadastro_cliente&) override
    {
        pedidos << "receita " + cnpj;
    }

    kv::remote::TCadastro_cliente empresa;
    kv::remote::TEndereco endereco;
    QStringList pedidos;
};

class CadastroClienteTest : public kv::test::CustomerWindowsTest {
protected:
    void SetUp() override
    {
        CustomerWindowsTest::SetUp();
        create_shop_tables({"cliente2", "cidades"});
        // The sequence field starts at 5, and the first case's new customer receives code 6.
        insertRow(db(), "sistema", {{"filial", 1}, {"CLI_Numero_sequencial", 5}});
        insertRow(db(), "acessos", {{"codigo", 8}, {"acesso", 100}});
        const struct {
            const char* id;
            const char* cidade;
            const char* uf;
        } cidades[] = {{"4314902", "PORTO ALEGRE", "RS"}, {"4302709", "BOM JESUS", "RS"}, {"4202701", "BOM JESUS", "SC"}};
        for (const auto& c : cidades)
            insertRow(db(), "cidades",
                      {{"id", c.id}, {"codigouf", QString(c.id).left(2)}, {"uf", c.uf}, {"cidade", c.cidade}});
        // The CEP answer is set for every case but is returned only for 90010000.
        consultas.endereco.definido = true;
        consultas.endereco.cep = "90010000";
        consultas.endereco.logradouro = "RUA DOS ANDRADAS";
        consultas.endereco.bairro = "CENTRO HISTORICO";
        consultas.endereco.cidade = "PORTO ALEGRE";
        consultas.endereco.uf = "RS";
    }

    // Built on the first call and kept, so later calls return the same context whatever
    // com_consultas says. Only the first call decides whether the lookups are attached.
    kv::customers::ContextoCadastro& cadastro(bool com_consultas = true)
    {
        if (!cadastro_) {
            cadastro_.emplace(db(), operador(), alerts, clock, arquivos, pasta_terminal());
            if (com_consultas)
                cadastro_->consultas = &consultas;
        }
        return *cadastro_;
    }

    template <typename W = QLineEdit>
    static W* campo(QWidget* janela, const char* nome)
    {
        return janela->findChild<W*>(nome);
    }
    static void preenche(QWidget* janela, const char* nome, const QString& texto)
    {
        campo(janela, nome)->setText(texto);
    }
    // Focus comes first, so Return reaches the field as a user's key would.
    static void enter_em(QWidget* janela, const char* nome)
    {
        campo(janela, nome)->setFocus();
        QTest::keyClick(campo(janela, nome), Qt::Key_Return);
    }

    ConsultasFalsas consultas;
    kv::platform::LocalDataFolderFiles arquivos{pastaDados()};
    // Optional because the context is built on demand in cadastro().
    std::optional<kv::customers::ContextoCadastro> cadastro_;
};

TEST_P(CadastroClienteTest, ANewCustomerWithAValidCpfAndTheCepFilledByTheLookup)
{
    Tfrmcadcli janela(cadastro(), std::nullopt);
    auto* abas = campo<QTabWidget>(&janela, "pgcontrole");
    // A new customer shows neither tab 1 nor tab 2 until it is saved.
    EXPECT_FALSE(abas->isTabVisible(1));
    EXPECT_FALSE(abas->isTabVisible(2));
    EXPECT_TRUE(campo<QCheckBox>(&janela, "cbcliente")->isChecked());
    EXPECT_TRUE(campo<QCheckBox>(&janela, "cbfornecedor")->isChecked());

    preenche(&janela, "edtprocura", "52998224725");
    // Eleven digits go to the company lookup as typed, and the fake has no answer for them. The
    // document then comes back formatted as a CPF in both the document field and the search box.
    enter_em(&janela, "edtprocura");
    EXPECT_EQ(consultas.pedidos, QStringList{"empresa 52998224725"});
    EXPECT_EQ(campo(&janela, "edtcnpj")->text(), "529.982.247-25");
    EXPECT_EQ(campo(&janela, "edtprocura")->text(), "529.982.247-25");
    preenche(&janela, "edtnome", "paulo roberto");
    preenche(&janela, "edtuf", "RS");
    preenche(&janela, "edtcep", "90010-000");
    janela.btbuscacepClick();
    EXPECT_EQ(consultas.pedidos.last(), "cep 90010000 RS");
    EXPECT_EQ(campo(&janela, "edtendereco")->text(), "RUA DOS ANDRADAS");
    EXPECT_EQ(campo(&janela, "edtbairro")->text(), "CENTRO HISTORICO");
    EXPECT_EQ(campo(&janela, "edtcidade")->text(), "PORTO ALEGRE");
    campo<QPlainTextEdit>(&janela, "edtobs")->setPlainText("Prefere entrega à tarde");

    // Saving raises no alert, takes code 6, moves the window from new to editing and stays open on
    // the contacts tab. The name is stored upper-cased, and the note is written to
    // documentos/obscli_6.txt under the data folder.
    janela.btsalvaClick();
    EXPECT_EQ(alerts.texts(), QStringList{});
    EXPECT_EQ(janela.codigo(), 6);
    EXPECT_FALSE(janela.novo());
    EXPECT_TRUE(abas->isTabVisible(1));  // stays open on the contacts
    EXPECT_EQ(abas->currentIndex(), 1);
    const auto salvo = db().query_row("select nome, cnpj, cep, cidade, uf, id from cliente where codigo = 6");
    ASSERT_TRUE(salvo);
    EXPECT_EQ(salvo->toString("nome"), "PAULO ROBERTO");
    EXPECT_EQ(salvo->toString("cnpj"), "529.982.247-25");
    EXPECT_EQ(salvo->toString("cep"), "90010-000");
    EXPECT_EQ(salvo->toString("cidade"), "PORTO ALEGRE");
    EXPECT_EQ(salvo->toString("id"), "5401000000062");
    QFile nota(pastaDados() + "/documentos/obscli_6.txt");
    ASSERT_TRUE(nota.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(nota.readAll()), "Prefere entrega à tarde");
}

TEST_P(CadastroClienteTest, SearchingADocumentLoadsItsPersonOrFillsTheCompanyOrRefusesIt)
{
    add_cliente(9, "JA CADASTRADO", {{"cnpj", "529.982.247-25"}});
    consultas.empresa.cnpj = "11222333000181";
    consultas.empresa.nome = "Ferragem Exemplo Ltda";
    consultas.empresa.ie = "110042490114";
    consultas.empresa.uf = "SP";
    consultas.empresa.cidade = "Campinas";
    consultas.empresa.cep = "13010000";

    Tfrmcadcli janela(cadastro(), std::nullopt);
    // The fake compares against digits alone, so this match shows the window sends the CNPJ
    // without punctuation. The company fields come back upper-cased and formatted.
    preenche(&janela, "edtprocura", "11.222.333/0001-81");
    janela.btbuscacliClick();
    EXPECT_EQ(campo(&janela, "edtnome")->text(), "FERRAGEM EXEMPLO LTDA");
    EXPECT_EQ(campo(&janela, "edtie")->text(), "110.042.490.114");
    EXPECT_EQ(campo(&janela, "edtcidade")->text(), "CAMPINAS");
    EXPECT_EQ(campo(&janela, "edtcep")->text(), "13010-000");
    EXPECT_EQ(campo(&janela, "edtcnpj")->text(), "11.222.333/0001-81");

    // Text that is too short, eleven digits that fail the CPF check and thirteen digits are each
    // refused. Each clears the search box and raises one alert.
    for (const char* invalido : {"123", "12345678900", "1234567890123"}) {
        preenche(&janela, "edtprocura", invalido);
        janela.btbuscacliClick();
        EXPECT_EQ(campo(&janela, "edtprocura")->text(), "") << invalido;
    }
    EXPECT_EQ(alerts.texts(), QStringList(3, "O conteúdo digitado não é um CNPJ ou CPF válido !"));

    // A valid CPF already on file loads that customer instead of looking it up, even though the
    // stored value is formatted and the typed one is not.
    preenche(&janela, "edtprocura", "52998224725");
    janela.btbuscacliClick();
    EXPECT_FALSE(janela.novo());
    EXPECT_EQ(janela.codigo(), 9);
    EXPECT_EQ(campo(&janela, "edtnome")->text(), "JA CADASTRADO");
}

TEST_P(CadastroClienteTest, RulesOnLeavingTheDocumentRegistrationAndLimitFields)
{
    Tfrmcadcli janela(cadastro(), std::nullopt);
    // Twelve digits are refused and cleared with an alert. An empty field passes silently. A
    // fourteen-character alphanumeric CNPJ is accepted and formatted.
    const struct {
        const char* cnpj;
        const char* fica;
        bool recusado;
    } documentos[] = {
        {"123456789012", "", true},
        {"", "", false},
        {"12ABC34501DE35", "12.ABC.345/01DE-35", false},
    };
    for (const auto& caso : documentos) {
        alerts.clear();
        preenche(&janela, "edtcnpj", caso.cnpj);
        janela.edtcnpjExit();
        EXPECT_EQ(campo(&janela, "edtcnpj")->text(), caso.fica) << caso.cnpj;
        EXPECT_EQ(alerts.texts(), caso.recusado ? QStringList{"CNPJ / CPF inválido !!"} : QStringList{}) << caso.cnpj;
    }

    alerts.clear();
    preenche(&janela, "edtcnpj", "529.982.247-25");
    preenche(&janela, "edtie", "1234");  // a person's RG
    janela.edtieExit();
    // With a CPF, the registration field is kept as typed. With a CNPJ from SP, the same 1234
    // fails the state's rule, is cleared and raises one alert.
    EXPECT_EQ(campo(&janela, "edtie")->text(), "1234");
    preenche(&janela, "edtcnpj", "11.222.333/0001-81");
    preenche(&janela, "edtuf", "SP");
    janela.edtieExit();
    EXPECT_EQ(campo(&janela, "edtie")->text(), "");
    EXPECT_EQ(alerts.texts(), QStringList{"Inscrição estadual inválida para a UF !"});

    // The impossible date 31/02/1980, read with its mask's slashes removed, ends up empty. A
    // positive limit checks cblimitar and is shown with two decimals, while zero unchecks it.
    preenche(&janela, "edtdtnascim", "31/02/1980");
    preenche(&janela, "edtlimite", "150");
    janela.edtlimiteExit();
    EXPECT_TRUE(campo<QCheckBox>(&janela, "cblimitar")->isChecked());
    EXPECT_EQ(campo(&janela, "edtlimite")->text(), "150,00");
    EXPECT_EQ(campo(&janela, "edtdtnascim")->text().remove('/').trimmed(), "");
    preenche(&janela, "edtlimite", "0");
    janela.edtlimiteExit();
    EXPECT_FALSE(campo<QCheckBox>(&janela, "cblimitar")->isChecked());
}

TEST_P(CadastroClienteTest, ADocumentAlreadyRegisteredUpdatesThatPersonOnlyWhenTheOperatorSaysSo)
{
    add_cliente(9, "JA CADASTRADO", {{"cnpj", "52998224725"}});
    // alerts.answer queues the operator's reply to the already-registered question. Either way no
    // row is added beyond the six present. Customer 9 takes the new name, and the dialog is
    // accepted, only on yes.
    for (const bool atualizar : {false, true}) {
        alerts.answer({atualizar});
        // Each pass builds a new window over the one context cadastro() keeps.
        Tfrmcadcli janela(cadastro(), std::nullopt);
        preenche(&janela, "edtnome", "NOME NOVO");
        preenche(&janela, "edtcnpj", "529.982.247-25");
        janela.btsalvaClick();
        EXPECT_EQ(alerts.texts().last(), "Cliente já cadastrado. Atualizar dados ?!");
        EXPECT_EQ(db().scalar("select count(*) from cliente").toInt(), 6);
        EXPECT_EQ(db().scalar("select nome from cliente where codigo = 9").toString(),
                  atualizar ? "NOME NOVO" : "JA CADASTRADO");
        EXPECT_EQ(janela.result(), atualizar ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST_P(CadastroClienteTest, EnterOnTheCityTakesTheOnlyOneOrAsksWhichOfSeveral)
{
    Tfrmcadcli janela(cadastro(), std::nullopt);
    // Shown so that focus can be checked after Enter.
    janela.show();
    preenche(&janela, "edtcidade", "porto alegre");
    enter_em(&janela, "edtcidade");
    EXPECT_EQ(campo(&janela, "edtcidade")->text(), "PORTO ALEGRE");
    EXPECT_EQ(campo(&janela, "edtuf")->text(), "RS");
    // A single match fills city and state and moves focus to the document field.
    EXPECT_EQ(janela.focusWidget(), campo(&janela, "edtcnpj"));

    // BOM JESUS has two rows, so the city search opens; picking row 1 and pressing Return gives
    // the SC one.
    quando_abrir("frmbuscacidades", [](QWidget* busca) {
        auto* grade = busca->findChild<QTableWidget*>("dbgridcidades");
        EXPECT_EQ(grade->rowCount(), 2);
        grade->setCurrentCell(1, 0);
        QTest::keyClick(grade, Qt::Key_Return);
    });
    preenche(&janela, "edtcidade", "Bom Jesus");
    enter_em(&janela, "edtcidade");
    EXPECT_EQ(campo(&janela, "edtcidade")->text(), "BOM JESUS");
    EXPECT_EQ(campo(&janela, "edtuf")->text(), "SC");
}

TEST_P(CadastroClienteTest, WithoutTheLookupsTheirButtonsSaySo)
{
    // cadastro(false) leaves consultas unset, so the lookup buttons start disabled, and calling
    // the handlers directly only alerts.
    Tfrmcadcli janela(cadastro(false), std::nullopt);
    for (const char* nome : {"btbuscacnpj", "btbuscacnpjrfb", "btbuscacep"})
        EXPECT_FALSE(campo<QPushButton>(&janela, nome)->isEnabled()) << nome;
    janela.btbuscacepClick();
    janela.btbuscacnpjClick();
    EXPECT_EQ(alerts.texts(), QStringList(2, "Função não disponível nesta versão !"));
}

TEST_P(CadastroClienteTest, DeletingAPictureNeedsAccess100AndRemovesItsFile)
{
    QFile foto(pasta_terminal() + "/foto.jpg");
    ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
    foto.write("jpeg");
    foto.close();
    // guardar_foto stores a copy for customer 3 under imagens in the data folder, and the case
    // keeps that path to check that deletion removes it.
    const auto imagem = kv::customers::guardar_foto(db(), arquivos, 3, foto.fileName(), clock.now());
    ASSERT_TRUE(imagem);
    const QString guardada = pastaDados() + "/imagens/" + imagem->arquivo;
    ASSERT_TRUE(QFile::exists(guardada));

    // Opening on code 3 loads the record together with its one picture row.
    Tfrmcadcli janela(cadastro(), 3);
    ASSERT_TRUE(janela.carregado());
    EXPECT_EQ(campo<QTableWidget>(&janela, "dbgridimagens")->rowCount(), 1);
    ninguem_autoriza();
    // Without authorisation, no question is asked and the file stays.
    janela.btapagarimagemClick();
    EXPECT_EQ(alerts.texts(), QStringList{"Usuário não autorizado a realizar a operação !!"});
    EXPECT_TRUE(QFile::exists(guardada));

    prompt().digita("ger", "2");
    // With authorisation and a yes, both the file and the grid row go. A further click finds no
    // picture to delete.
    alerts.answer({true});
    janela.btapagarimagemClick();
    EXPECT_EQ(alerts.texts().last(), "A imagem selecionada será excluída ?!");
    EXPECT_FALSE(QFile::exists(guardada));
    EXPECT_EQ(campo<QTableWidget>(&janela, "dbgridimagens")->rowCount(), 0);
    janela.btapagarimagemClick();
    EXPECT_EQ(alerts.texts().last(), "Não existe imagem para excluir !");
}

// The services behind the window run on both engines in their own tests.
INSTANTIATE_TEST_SUITE_P(Sqlite, CadastroClienteTest, ::testing::Values(kv::data::Engine::SQLite),
                         kv::test::engine_name);

} // namespace
