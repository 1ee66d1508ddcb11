/*
 * Checks the customer registry helpers. These build a card id from the branch and the code,
 * validate and reformat CPF, CNPJ and state registration when a field is left, and save and load a
 * customer with its numbering and case rules. They also look a person up by document, search
 * cities, and keep contacts and pictures. The plain TEST cases need no database, while the
 * parameterised ones run on both engines over RegistroTest. That fixture guarantees a counters row
 * in sistema and offers add_cidade for municipalities.
 */
#include "customers/cidades.h"
#include "customers/contatos_cliente.h"
#include "customers/documentos_cliente.h"
#include "customers/imagens_cliente.h"
#include "customers/registro_cliente.h"

#include "tests/customers/registro_fixture.h"
#include "platform/local_data_folder_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

using namespace kv::customers;

// Each id is "54", then the branch's last two digits, then the code's last eight digits, then an
// EAN-13 check digit. For branch 3 and code 7, the digits 540300000007 weigh 5·1 + 4·3 + 3·3 + 7·3
// = 47, so the check digit is 10 − 7 = 3.
TEST(IdCliente, BranchAndCodeCutToTheirDigitsWithTheEan13CheckDigit)
{
    const struct {
        int filial;
        int codigo;
        const char* id;
    } casos[] = {
        {3, 7, "5403000000073"},
        {123, 123456789, "5423234567890"},  // both cut to their last digits
        {0, 1, "5400000000010"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(id_cliente(caso.filial, caso.codigo), caso.id) << caso.filial << "/" << caso.codigo;
}

// Leaving the field gives the text that stays: the formatted document, an empty string for blank
// input, or nullopt when the input is rejected.
TEST(DocumentosCliente, WhatLeavingTheDocumentFieldsLeavesInThem)
{
    const struct {
        const char* digitado;
        std::optional<QString> fica;
    } documentos[] = {
        {"", QString()},  // a person may have no document
        {"  ", QString()},
        {"12345678909", "123.456.789-09"},
        {"123.456.789-09", "123.456.789-09"},
        {"11222333000181", "11.222.333/0001-81"},
        {"12.abc.345/01de-35", "12.ABC.345/01DE-35"},  // alphanumeric CNPJ
        {"123456789012", std::nullopt},                // twelve digits are neither
        {"12345678900", std::nullopt},                 // wrong check digits
        {"11111111111", std::nullopt},
        {"11222333000180", std::nullopt},
        {"1234567890'9", std::nullopt},
    };
    for (const auto& caso : documentos)
        EXPECT_EQ(documento_ao_sair(caso.digitado), caso.fica) << caso.digitado;
    // An empty document is accepted when leaving the field but is not a valid document.
    EXPECT_FALSE(documento_valido(""));
    EXPECT_TRUE(documento_valido("123.456.789-09"));

    const QString cnpj = "11.222.333/0001-81";
    const struct {
        const char* ie;
        const char* uf;
        QString documento;
        std::optional<QString> fica;
    } inscricoes[] = {
        {"110042490114", "SP", cnpj, "110.042.490.114"},
        {"110042490115", "SP", cnpj, std::nullopt},
        {"110042490114", "", cnpj, std::nullopt},       // no state to check against
        {"110042490114", "RJ", cnpj, std::nullopt},
        {"isento", "RS", cnpj, "ISENTO"},
        {"", "SP", cnpj, QString()},
        {"123", "SP", "123.456.789-09", "123"},          // a person's RG is not checked
        {"123", "SP", "", "123"},
    };
    for (const auto& caso : inscricoes)
        EXPECT_EQ(inscricao_ao_sair(caso.ie, caso.uf, caso.documento), caso.fica) << caso.ie << " " << caso.uf;
}

class RegistroClienteTest : public kv::test::RegistroTest {};

TEST_P(RegistroClienteTest, ANewPersonTakesTheNextNumberAndItsCardAndIsStoredInTheRegistersCase)
{
    // The counter is at 41, so the next customer takes 42. Branch 3 goes into the new card.
    db().exec("update sistema set CLI_Numero_sequencial = 41, filial = 3");
    RegistroCliente novo;
    novo.nome = " maria da silva ";
    novo.cnpj = "123.456.789-09";
    novo.email = "Maria@Exemplo.COM.br";
    novo.pagina = "WWW.Exemplo.com.br";
    add_cidade("4318705", "SÃO LEOPOLDO", "RS");
    novo.cidade = "sao leopoldo";  // typed without its accent
    novo.uf = "rs";
    novo.limite = 250.5;
    novo.limitar = true;
    novo.servico_codigo = 4;
    // A typed card is ignored for a new customer.
    novo.id = "999";  // a new person always gets the card of its number
    // Saving writes the new code back into the struct passed in.
    gravar_registro(db(), novo, clock.now());
    EXPECT_EQ(novo.codigo, 42);

    const auto lido = carregar_registro(db(), 42);
    ASSERT_TRUE(lido);
    // The card is "54", branch "03", code "00000042", and then the check digit 4.
    EXPECT_EQ(lido->id, "5403000000424");
    // The name is trimmed and uppercased. The accentless city is matched to the registered "SÃO
    // LEOPOLDO", and its id is filled in.
    EXPECT_EQ(lido->nome, "MARIA DA SILVA");
    EXPECT_EQ(lido->cidade, "SÃO LEOPOLDO");
    EXPECT_EQ(lido->idcidade, "4318705");
    // The email and the web page are lowercased.
    EXPECT_EQ(lido->email, "maria@exemplo.com.br");
    EXPECT_EQ(lido->pagina, "www.exemplo.com.br");
    // With no registration date given, today's date from the test clock is stored. The empty birth
    // date is stored as NULL.
    EXPECT_EQ(lido->datacadastro, clock.today());  // not a date: today
    EXPECT_FALSE(lido->dtnascim.isValid());
    EXPECT_TRUE(db().scalar("select dtnascim from cliente where codigo = 42").isNull());
    EXPECT_DOUBLE_EQ(lido->limite, 250.5);
    EXPECT_TRUE(lido->limitar);
    // Client, supplier and charged-service flags all come back true although the test set none of
    // them.
    EXPECT_TRUE(lido->cliente);
    EXPECT_TRUE(lido->fornecedor);
    EXPECT_TRUE(lido->servico_cobrar_taxa);
    EXPECT_EQ(lido->servico_codigo, 4);
    EXPECT_FALSE(lido->codigo_representante);
    // The counter in sistema is advanced to the code just used.
    EXPECT_EQ(db().scalar("select CLI_Numero_sequencial from sistema").toInt(), 42);
    // The change stamp is the date and time passed to gravar_registro.
    const auto alteracao = db().query_row("select data_alteracao, hora_alteracao from cliente where codigo = 42");
    EXPECT_EQ(alteracao->toDate("data_alteracao"), clock.today());
    EXPECT_EQ(alteracao->value("hora_alteracao").toTime(), clock.now().time());
}

TEST_P(RegistroClienteTest, AnExistingPersonIsUpdatedInPlaceAndGetsACardWhenItHasNone)
{
    // Customer 7 is stored with no card id, so saving must create one.
    add_cliente(7, "JOAO", {{"cnpj", "529.982.247-25"}, {"dtnascim", QDate(1980, 5, 2)}, {"cliente", true}});
    db().exec("update sistema set filial = 3");
    auto registro = carregar_registro(db(), 7);
    ASSERT_TRUE(registro);
    EXPECT_EQ(registro->dtnascim, QDate(1980, 5, 2));
    registro->nome = "joao pereira";
    registro->fornecedor = false;
    registro->codigo_representante = 9;
    registro->dtnascim = {};
    gravar_registro(db(), *registro, clock.now());
    // Saving an existing code updates its row instead of inserting a second one.
    EXPECT_EQ(db().scalar("select count(*) from cliente").toInt(), 2);  // the consumer and him
    const auto lido = carregar_registro(db(), 7);
    EXPECT_EQ(lido->nome, "JOAO PEREIRA");
    // The card is built from branch 3 and code 7, the same id as the first case of IdCliente.
    EXPECT_EQ(lido->id, "5403000000073");
    EXPECT_FALSE(lido->fornecedor);
    EXPECT_EQ(lido->codigo_representante, 9);
    EXPECT_FALSE(lido->dtnascim.isValid());
    EXPECT_EQ(lido->cnpj, "529.982.247-25");
    EXPECT_TRUE(lido->idcidade.isEmpty());  // no city
}

// A document is found whether it is stored punctuated or as bare digits, and searched either way.
// The exceto code is skipped so that a person does not clash with himself. Empty or quote-laden
// text finds nobody.
TEST_P(RegistroClienteTest, ThePersonOfADocumentStoredEitherWay)
{
    add_cliente(5, "PONTUADO", {{"cnpj", "529.982.247-25"}});
    add_cliente(6, "DIGITOS", {{"cnpj", "11222333000181"}});
    add_cliente(8, "SEM DOCUMENTO", {{"cnpj", ""}});
    const struct {
        const char* documento;
        int exceto;
        std::optional<int> codigo;
    } casos[] = {
        {"52998224725", 0, 5},
        {"529.982.247-25", 0, 5},
        {"529.982.247-25", 5, std::nullopt},  // the person himself
        {"11.222.333/0001-81", 0, 6},
        {"11222333000181", 0, 6},
        {"", 0, std::nullopt},                // an empty document matches no one
        {"' or '1'='1", 0, std::nullopt},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(codigo_por_documento(db(), caso.documento, caso.exceto), caso.codigo) << caso.documento;
}

TEST_P(RegistroClienteTest, CitiesByNameRegardlessOfCaseAndAccents)
{
    add_cidade("4318705", "SÃO LEOPOLDO", "RS");
    add_cidade("4302709", "BOM JESUS", "RS");
    add_cidade("4202701", "BOM JESUS", "SC");
    add_cidade("2903904", "BOM JESUS DA LAPA", "BA");
    add_cidade("1100015", "ALTA FLORESTA D'OESTE", "RO");

    // The whole name must match, ignoring case and accents. So "Bom Jesus" does not find BOM JESUS
    // DA LAPA, and its two matches come back RS before SC.
    EXPECT_EQ(cidades_com_nome(db(), "sao leopoldo").size(), 1u);
    const auto bom_jesus = cidades_com_nome(db(), "Bom Jesus");
    ASSERT_EQ(bom_jesus.size(), 2u);
    EXPECT_EQ(bom_jesus[0].uf, "RS");
    EXPECT_EQ(bom_jesus[1].uf, "SC");
    EXPECT_EQ(cidades_com_nome(db(), "alta floresta d'oeste").at(0).id, "1100015");
    // Wildcards are taken literally, and an empty name finds nothing.
    for (const char* literal : {"%", "BOM JESUS%", "_OM JESUS", ""})
        EXPECT_TRUE(cidades_com_nome(db(), literal).empty()) << literal;

    // An empty filter lists every city. "jesus" matches anywhere in the name, and the third
    // argument restricts the list to one exact name.
    EXPECT_EQ(lista_cidades(db(), "").size(), 5u);
    EXPECT_EQ(lista_cidades(db(), "jesus").size(), 3u);
    EXPECT_EQ(lista_cidades(db(), "", "BOM JESUS").size(), 2u);
    EXPECT_TRUE(lista_cidades(db(), "%").empty());
    const auto todas = lista_cidades(db(), "");
    // The prefix ignores case and accents, so "sao" finds SÃO LEOPOLDO. "LEOPOLDO" starts no name
    // and gives -1.
    EXPECT_EQ(todas[primeira_comecando_com(todas, "bom")].cidade, "BOM JESUS");
    EXPECT_EQ(todas[primeira_comecando_com(todas, "sao")].cidade, "SÃO LEOPOLDO");
    EXPECT_EQ(primeira_comecando_com(todas, "LEOPOLDO"), -1);
}

TEST_P(RegistroClienteTest, ContactsAreAddedChangedAndRemovedOneRowAtATime)
{
    const ContatoCliente maria{"maria", "COMPRAS", "5133334444", "Maria@Loja.com"};
    // A telephone alone makes a contact complete. A role and an email with a blank telephone do
    // not.
    EXPECT_TRUE(contato_completo(maria));
    EXPECT_TRUE(contato_completo({"", "", "5133334444", ""}));
    EXPECT_FALSE(contato_completo({"", "GERENTE", " ", "a@b.c"}));

    gravar_contato(db(), 7, maria);
    // Saving the same contact twice stores two rows.
    gravar_contato(db(), 7, maria);  // two alike
    auto contatos = contatos_do_cliente(db(), 7);
    ASSERT_EQ(contatos.size(), 2);
    // Contact names are uppercased and emails lowercased.
    EXPECT_EQ(contatos[0].nome, "MARIA");
    EXPECT_EQ(contatos[0].email, "maria@loja.com");

    // Passing the old contact replaces that one row. The list then shows ANA before MARIA.
    gravar_contato(db(), 7, {"ANA", "FINANCEIRO", "5122221111", ""}, contatos[0]);
    contatos = contatos_do_cliente(db(), 7);
    ASSERT_EQ(contatos.size(), 2);
    EXPECT_EQ(contatos[0].nome, "ANA");
    EXPECT_EQ(contatos[1].nome, "MARIA");

    // Removing one of two rows leaves the other, and a customer without contacts gets an empty
    // list.
    apagar_contato(db(), 7, contatos[1]);
    contatos = contatos_do_cliente(db(), 7);
    ASSERT_EQ(contatos.size(), 1);
    EXPECT_EQ(contatos[0].nome, "ANA");
    EXPECT_TRUE(contatos_do_cliente(db(), 8).isEmpty());
}

TEST_P(RegistroClienteTest, APictureIsSentRecordedDescribedAndDeletedWithItsFile)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir().mkpath(pasta.filePath("dados")));
    kv::platform::LocalDataFolderFiles arquivos(pasta.filePath("dados"));
    const QString foto = pasta.filePath("foto.jpg");
    QFile escrita(foto);
    ASSERT_TRUE(escrita.open(QIODevice::WriteOnly));
    escrita.write("\xff\xd8 jpeg");
    escrita.close();

    // The picture is copied into the data folder under imagens. Its name and description come from
    // the time passed in, down to milliseconds.
    const auto imagem = guardar_foto(db(), arquivos, 7, foto, clock.now());
    ASSERT_TRUE(imagem);
    EXPECT_EQ(imagem->arquivo, "cli20260310143000000.jpg");
    EXPECT_EQ(imagem->descricao, "FOTO CAPTURADA EM 10/03/2026 14:30:00");
    const QString guardada = pasta.filePath("dados/imagens/cli20260310143000000.jpg");
    EXPECT_TRUE(QFile::exists(guardada));
    // The description is stored uppercased.
    descrever_imagem(db(), 7, imagem->arquivo, "fachada da loja");
    ASSERT_EQ(imagens_do_cliente(db(), 7).size(), 1);
    EXPECT_EQ(imagens_do_cliente(db(), 7)[0].descricao, "FACHADA DA LOJA");

    // Deleting removes both the row and the stored file.
    EXPECT_TRUE(apagar_imagem(db(), arquivos, 7, imagem->arquivo));
    EXPECT_FALSE(QFile::exists(guardada));
    EXPECT_TRUE(imagens_do_cliente(db(), 7).isEmpty());

    // A picture that cannot be sent leaves no row.
    EXPECT_FALSE(guardar_foto(db(), arquivos, 7, pasta.filePath("nenhuma.jpg"), clock.now()));
    EXPECT_TRUE(imagens_do_cliente(db(), 7).isEmpty());
}

KV_BOTH_ENGINES(RegistroClienteTest);

} // namespace
