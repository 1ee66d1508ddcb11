/*
 * Checks the customer list and its filters: free-text search, sorting by name or document,
 * type-ahead positioning, the filter dialog's conditions and their combination with a caller's own
 * condition. It also loads a customer record with its extra contacts and its note file. SetUp
 * registers seven customers whose names, documents, telephones and flags are chosen to hit LIKE
 * wildcards, quotes, punctuation, and customers that are both client and supplier. Results are
 * compared as ordered lists of codes.
 */
#include "customers/ficha_cliente.h"
#include "customers/lista_clientes.h"

#include "core/windows_1252.h"

#include "tests/customers/customers_fixture.h"

#include <QDir>
#include <QFile>

namespace {

using namespace kv::customers;

class ListaClientesTest : public kv::test::CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // The documents "333", "111" and "222" give a known sort order by document, and they also
        // act as search words.
        add_cliente(2, "JOAO DA SILVA", {{"cidade", "CANOAS"}, {"cnpj", "333"}, {"cliente", true}});
        add_cliente(3, "MARIA SILVEIRA", {{"bairro", "CENTRO"}, {"cnpj", "111"}, {"fornecedor", true}});
        // A percent sign in the name and an underscore in the trade name test that these are
        // searched literally. If they acted as LIKE wildcards, customer 5's "500" and "AXB" would
        // match too.
        add_cliente(4, "DESCONTO 50% LTDA", {{"fantasia", "LOJA A_B"}, {"cnpj", "222"}, {"cliente", true},
                                              {"fornecedor", true}});
        add_cliente(5, "DESCONTO 500 LTDA", {{"fantasia", "LOJA AXB"}, {"obs", "paga sempre em dia"}});
        // The apostrophe tests that a quote in search text is matched as a character.
        add_cliente(6, "PEDRO D'AVILA", {{"fone", "(51) 3333-4444"}, {"contato", "ROSA"}});
        // Customer 7 has a punctuated CPF and a card id, while customer 8 has a CNPJ stored as
        // bare digits.
        add_cliente(7, "LUIZ", {{"cnpj", "123.456.789-09"}, {"id", "5401000000079"}});
        add_cliente(8, "LOJA 7", {{"cnpj", "11222333000181"}});
    }

    // Keeps the codes in the order lista_clientes returns them, so each expectation checks the
    // order as well as the membership. The default order is by code.
    QList<int> codigos(const FiltroClientes& filtro, OrdemClientes ordem = OrdemClientes::Codigo)
    {
        QList<int> lista;
        for (const ClienteLista& cliente : lista_clientes(db(), filtro, ordem))
            lista << cliente.codigo;
        return lista;
    }

    QList<int> procura(const QString& texto) { return codigos(filtro_texto(texto, db().dialect())); }
};

TEST_P(ListaClientesTest, WordPrefixesOverTheListedColumnsWithWildcardsLiteral)
{
    EXPECT_EQ(procura("SIL"), (QList<int>{2, 3}));
    // Every word must be the start of a word in some listed column, so "jo sil" keeps only JOAO DA
    // SILVA.
    EXPECT_EQ(procura("jo sil"), (QList<int>{2}));
    EXPECT_EQ(procura("ILVA"), (QList<int>{}));          // inside a word: no prefix
    EXPECT_EQ(procura("CANOAS SILVA"), (QList<int>{2}));  // words may sit in different columns
    EXPECT_EQ(procura("CENTRO"), (QList<int>{3}));
    EXPECT_EQ(procura("50%"), (QList<int>{4}));
    EXPECT_EQ(procura("A_B"), (QList<int>{4}));
    EXPECT_EQ(procura("D'AV"), (QList<int>{6}));
    EXPECT_EQ(procura("3333"), (QList<int>{6}));
    EXPECT_EQ(procura("ROS*"), (QList<int>{6}));  // asterisks typed are dropped
    // Blank text adds no condition and lists everyone.
    EXPECT_EQ(procura("  "), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_P(ListaClientesTest, DigitsFindTheCodeCardAndDocumentsWithOrWithoutPunctuation)
{
    // A digit string matches the customer code and also any word that starts with it, here the "7"
    // in "LOJA 7".
    EXPECT_EQ(procura("7"), (QList<int>{7, 8}));  // the code, and a word of a name
    EXPECT_EQ(procura("5401000000079"), (QList<int>{7}));
    // The bare digits of a CPF find a document stored with punctuation, and the punctuated form
    // finds it too.
    EXPECT_EQ(procura("12345678909"), (QList<int>{7}));
    EXPECT_EQ(procura("123.456.789-09"), (QList<int>{7}));
    EXPECT_EQ(procura("11.222.333/0001-81"), (QList<int>{8}));
    EXPECT_EQ(procura("11222333000181"), (QList<int>{8}));
    // "333" matches customer 2's document, which is stored as exactly that, and customer 6's
    // telephone word "3333". It does not match the "333" inside customer 8's CNPJ, because that is
    // not at the start of a word.
    EXPECT_EQ(procura("333"), (QList<int>{2, 6}));  // a document stored so, and a word of a telephone
    // Ten digits are too many for a code and too few for a CPF, and they start no document or
    // word, so nothing matches.
    EXPECT_EQ(procura("1234567890"), (QList<int>{}));
}

TEST_P(ListaClientesTest, OrdersAndTypeAhead)
{
    // "DESCONTO 50% LTDA" sorts before "DESCONTO 500 LTDA" because "%" comes before "0".
    EXPECT_EQ(codigos({}, OrdemClientes::Nome), (QList<int>{1, 4, 5, 2, 8, 7, 3, 6}));
    // Customers 1, 5 and 6 have no document and come first. The rest follow by plain text
    // comparison: "111", "1122…", "123.…", "222", "333".
    EXPECT_EQ(codigos({}, OrdemClientes::Cnpj), (QList<int>{1, 5, 6, 3, 8, 7, 4, 2}));
    const auto clientes = lista_clientes(db(), {}, OrdemClientes::Nome);
    // The result is an index into the list, and the prefix match ignores case, so "mar" lands on
    // MARIA at index 6. A prefix that starts no name gives -1.
    EXPECT_EQ(primeiro_que_comeca(clientes, "DESCONTO 5"), 1);
    EXPECT_EQ(primeiro_que_comeca(clientes, "mar"), 6);
    EXPECT_EQ(primeiro_que_comeca(clientes, "X"), -1);
}

TEST_P(ListaClientesTest, FilterDialogConditionsAndTheCallersFilterCombined)
{
    const kv::data::Dialect& dialect = db().dialect();
    const auto filtro = [&](const CamposFiltro& campos) { return codigos(filtro_cadastro(campos, dialect)); };
    // Uses a pointer to a member to fill exactly one text field of an otherwise empty dialog.
    const auto campo = [&](QString CamposFiltro::*membro, const QString& texto) {
        CamposFiltro campos;
        campos.*membro = texto;
        return filtro(campos);
    };
    EXPECT_EQ(filtro({}), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The name field matches from the start of the name and ignores case. That is why "SILVA"
    // finds nobody.
    EXPECT_EQ(campo(&CamposFiltro::nome, "desconto"), (QList<int>{4, 5}));
    EXPECT_EQ(campo(&CamposFiltro::nome, "SILVA"), (QList<int>{}));  // the name begins with it
    // Contact and note fields match anywhere in the text and ignore case. "OS" finds ROSA, and
    // "SEMPRE" finds the lowercase note.
    EXPECT_EQ(campo(&CamposFiltro::contato, "OS"), (QList<int>{6}));
    EXPECT_EQ(campo(&CamposFiltro::obs, "SEMPRE"), (QList<int>{5}));
    // The expression field also takes % and _ literally.
    EXPECT_EQ(campo(&CamposFiltro::expressao, "50%"), (QList<int>{4}));
    EXPECT_EQ(campo(&CamposFiltro::expressao, "loja a_b"), (QList<int>{4}));
    CamposFiltro clientes;
    clientes.cliente = CamposFiltro::Escolha::Sim;
    EXPECT_EQ(filtro(clientes), (QList<int>{2, 4}));
    CamposFiltro fornecedores;
    // Yes on supplier with No on client excludes customer 4, who is both.
    fornecedores.cliente = CamposFiltro::Escolha::Nao;
    fornecedores.fornecedor = CamposFiltro::Escolha::Sim;
    EXPECT_EQ(filtro(fornecedores), (QList<int>{3}));
    // e() joins the two conditions with AND. "DESC" alone would match customers 4 and 5, but only
    // 4 is a supplier.
    EXPECT_EQ(codigos(somente_fornecedores().e(filtro_texto("DESC", dialect))), (QList<int>{4}));
    CamposFiltro joao;
    joao.nome = "JOAO";
    EXPECT_EQ(codigos(somente_clientes().e(filtro_cadastro(joao, dialect))), (QList<int>{2}));
}

TEST_P(ListaClientesTest, RecordWithContactsAndTheNoteInEitherEncoding)
{
    // Extra contacts live in cliente1 under the customer's code. Customer 6 gets one, and customer
    // 2 gets one but no note file.
    insertRow(db(), "cliente1", {{"codigo", 6}, {"nome", "ROSA"}, {"telefone", "9999"}, {"email", "r@x.com"}});
    insertRow(db(), "cliente1", {{"codigo", 2}, {"nome", "OUTRO"}});
    const QString pasta = dir().filePath("dados");
    ASSERT_TRUE(QDir().mkpath(pasta + "/documentos"));
    QFile nota(pasta + "/" + caminho_observacao(6));
    ASSERT_TRUE(nota.open(QIODevice::WriteOnly));
    // The note is written as raw Windows-1252 bytes, and the record must still decode it to "Só
    // vende à vista".
    nota.write(QByteArray("S\xf3 vende \xe0 vista"));  // an older note, in Windows-1252
    nota.close();
    const auto ler = [&](const QString& caminho) { return ler_arquivo_local(pasta, caminho); };

    const auto ficha = ficha_cliente(db(), 6, ler);
    ASSERT_TRUE(ficha);
    EXPECT_EQ(ficha->nome, "PEDRO D'AVILA");
    EXPECT_EQ(ficha->fone, "(51) 3333-4444");
    ASSERT_EQ(ficha->contatos.size(), 1);
    EXPECT_EQ(ficha->contatos[0].telefone, "9999");
    EXPECT_EQ(ficha->observacao, "Só vende à vista");
    // A Windows-1252 encoding of accented text is read back unchanged by the shop file reader.
    EXPECT_EQ(kv::core::text_of_shop_file(kv::core::to_windows_1252("Só à vista")), "Só à vista") << "an older note";
    // A customer without a note file gets an empty note rather than a missing record.
    EXPECT_TRUE(ficha_cliente(db(), 2, ler)->observacao.isEmpty());
    // An unknown code gives no record.
    EXPECT_FALSE(ficha_cliente(db(), 404, ler));
}

KV_BOTH_ENGINES(ListaClientesTest);

} // namespace
