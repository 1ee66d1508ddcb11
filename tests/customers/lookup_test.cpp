#include "customers/escolha_cliente.h"

#include "tests/customers/customers_fixture.h"

#include <optional>

namespace {

using kv::customers::cliente_por_texto;

class ClientePorTextoTest : public kv::test::CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        add_cliente(2, "ANA CPF PONTUADO", {{"cnpj", "123.456.789-09"}, {"id", "5401000000024"}});
        add_cliente(3, "BETO CPF SEM PONTOS", {{"cnpj", "98765432100"}});
        add_cliente(4, "CASA CNPJ PONTUADO", {{"cnpj", "11.222.333/0001-81"}});
        add_cliente(5, "DEPOSITO CNPJ SEM PONTOS", {{"cnpj", "11444777000161"}});
        add_cliente(6, "EMPRESA DA IE", {{"ie", "123456789"}});
        add_cliente(7, "FABIO DO FONE", {{"fone", "51999998888"}});
        add_cliente(8, "GUSTAVO IE COM LETRAS", {{"ie", "ISENTO-RS"}});
        // A CPF stored both ways: the typed digits come first.
        add_cliente(9, "HELENA DIGITOS", {{"cnpj", "52998224725"}});
        add_cliente(10, "HELENA PONTUADA", {{"cnpj", "529.982.247-25"}});
    }
};

TEST_P(ClientePorTextoTest, FindsByEachKindOfTextInItsOrder)
{
    const struct {
        const char* texto;
        std::optional<int> codigo;
    } casos[] = {
        {"5401000000024", 2},    // the card's EAN-13
        {"5401000000025", {}},   // wrong check digit: no card, no other match
        {"3", 3},                // code
        {" 3 ", 3},              // blanks around
        {"000000004", 4},        // code with leading zeros
        {"12345678909", 2},      // CPF stored with punctuation
        {"98765432100", 3},      // CPF stored as digits
        {"11222333000181", 4},   // CNPJ stored with punctuation
        {"11444777000161", 5},   // CNPJ stored as digits
        {"123456789", 6},        // nine digits that are no code: the state registration
        {"ISENTO-RS", 8},        // state registration as typed
        {"51999998888", 7},      // eleven digits that are no CPF: the telephone
        {"52998224725", 9},      // digits before the punctuated form
        {"O'BRIEN", {}},         // a quote is just a character
        {"99", {}},
        {"", {}},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(cliente_por_texto(db(), caso.texto), caso.codigo) << caso.texto;
}

KV_BOTH_ENGINES(ClientePorTextoTest);

} // namespace
