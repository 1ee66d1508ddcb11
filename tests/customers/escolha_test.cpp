/*
 * Checks that choosing a customer for a sale copies that customer's row into the sale state. The
 * state gets the NF-e recipient details, the salesperson taken from the representative, the
 * delivery service when it is charged, the customer to finalize with, and the sum of open
 * receivables. SetUp seeds one employee, one service and two customers whose receivables are in
 * different states, then sets the operator's salesperson to 9. A second choice then shows what is
 * replaced, cleared or kept. Every case runs on both engines.
 */
#include "customers/escolha_cliente.h"

#include "tests/customers/customers_fixture.h"

namespace {

using kv::customers::escolhe_cliente;
using kv::customers::vencimentos_em_aberto;

class EscolheClienteTest : public kv::test::CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // Employee 4 is customer 20's representative. Customer 21 points at 77, which has no
        // employee row, so it cannot replace the salesperson.
        insertRow(db(), "funcion", {{"codigo", 4}, {"nome", "REPRESENTANTE"}});
        insertRow(db(), "servicos", {{"codigo", 30}, {"descricao", "TELE ENTREGA"}, {"valor", 7.5}});
        add_cliente(20, "MERCADO DO ZE",
                   {{"cnpj", "11.222.333/0001-81"}, {"ie", "0960012345"}, {"endereco", "RUA A"}, {"numero", "10"},
                    {"bairro", "CENTRO"}, {"cidade", "PORTO ALEGRE"}, {"uf", "RS"}, {"cep", "90000-000"},
                    {"fone", "5133334444"}, {"email", "ze@mercado.com.br"}, {"email_nfe", "nfe@mercado.com.br"}, {"idcidade", "4314902"},
                    {"codigo_representante", 4}, {"servico_codigo", 30}, {"servico_cobrar_taxa", true}});
        add_cliente(21, "SEM TAXA", {{"servico_codigo", 30}, {"servico_cobrar_taxa", false},
                                    {"codigo_representante", 77}, {"email", "geral@semtaxa.com"}});
        // Adds a receivable to the cr table, where codigo holds the customer's code. The baixado
        // and anulado flags decide whether the receivable still counts as open.
        const auto titulo = [this](int cliente, double valor, QVariant baixado, QVariant anulado) {
            insertRow(db(), "cr", {{"codigo", cliente}, {"valor", valor}, {"baixado", baixado}, {"anulado", anulado}});
        };
        // Customer 20 has four receivables, and only 100 and 20.25 count as open, because 50 is
        // settled and 30 is cancelled. That gives the 120.25 expected for valorVencimentos.
        titulo(20, 100, false, false);
        // A receivable whose flags are NULL counts the same as one whose flags are false.
        titulo(20, 20.25, QVariant(), QVariant());  // never flagged: still open
        titulo(20, 50, true, false);
        titulo(20, 30, false, true);
        titulo(21, 999, false, false);
        // The salesperson is set to 9 first, so the tests can see it replaced by representative 4.
        operador().set_vendedor(9, "SUPERVISOR");
    }

    // The state lives for the whole test, so later choices start from whatever earlier ones left
    // in it.
    kv::sale::EstadoVenda estado;
};

TEST_P(EscolheClienteTest, CustomerBecomesRecipientSalespersonServiceAndReceivables)
{
    ASSERT_TRUE(escolhe_cliente(db(), 20, estado, operador(), 1));
    EXPECT_EQ(estado.Venda_Codigo_Cliente, "20");
    EXPECT_EQ(estado.nomeCliente, "MERCADO DO ZE");
    const kv::sale::CadastroCliente& d = estado.terminal_NFe_Destinatario;
    EXPECT_EQ(d.codigo, 20);
    EXPECT_EQ(d.cnpj, "11.222.333/0001-81");
    EXPECT_EQ(d.ie, "0960012345");
    EXPECT_EQ(d.endereco + "|" + d.numero + "|" + d.bairro + "|" + d.cidade + "|" + d.uf + "|" + d.cep,
              "RUA A|10|CENTRO|PORTO ALEGRE|RS|90000-000");
    // When both email and email_nfe are set, the recipient's address comes from email_nfe. The
    // later test shows that plain email is used when it is the only one set.
    EXPECT_EQ(d.email, "nfe@mercado.com.br");
    EXPECT_EQ(d.id_cidade, 4314902);
    // The representative's code and employee name become the operator's salesperson.
    EXPECT_EQ(operador().vendedor(), 4);
    EXPECT_EQ(operador().nome_vendedor(), "REPRESENTANTE");
    EXPECT_EQ(estado.terminal_codigo_servico, 30);
    EXPECT_EQ(estado.terminal_descricao_servico, "TELE ENTREGA");
    EXPECT_DOUBLE_EQ(estado.terminal_valor_servico, 7.5);
    // The customer to finalize with is the one just chosen.
    EXPECT_EQ(estado.terminal_cliente_finalizar, 20);
    EXPECT_DOUBLE_EQ(estado.valorVencimentos, 120.25);
}

TEST_P(EscolheClienteTest, NextCustomerClearsTheServiceAndKeepsSalespersonWithoutRepresentative)
{
    ASSERT_TRUE(escolhe_cliente(db(), 20, estado, operador(), 1));
    // 21's representative is no employee, and its service is not charged.
    ASSERT_TRUE(escolhe_cliente(db(), 21, estado, operador(), 1));
    // The salesperson stays 4 from the previous choice, because representative 77 is not found
    // among the employees.
    EXPECT_EQ(operador().vendedor(), 4);
    // Customer 21's service is not charged, so every service field is reset rather than keeping
    // customer 20's values.
    EXPECT_EQ(estado.terminal_codigo_servico, 0);
    EXPECT_TRUE(estado.terminal_descricao_servico.isEmpty());
    EXPECT_EQ(estado.terminal_valor_servico, 0);
    EXPECT_EQ(estado.terminal_cliente_finalizar, 21);
    EXPECT_EQ(estado.terminal_NFe_Destinatario.email, "geral@semtaxa.com");
    // Only customer 21's own open receivable is summed, and nothing is carried over from customer
    // 20.
    EXPECT_DOUBLE_EQ(estado.valorVencimentos, 999);
}

TEST_P(EscolheClienteTest, UnknownCodeChangesNothingAndCodeZeroForgetsTheCustomer)
{
    ASSERT_TRUE(escolhe_cliente(db(), 20, estado, operador(), 1));
    // An unknown code returns false and leaves the whole state as the earlier choice of customer
    // 20 set it.
    EXPECT_FALSE(escolhe_cliente(db(), 555, estado, operador(), 1));
    EXPECT_EQ(estado.Venda_Codigo_Cliente, "20");
    EXPECT_DOUBLE_EQ(estado.valorVencimentos, 120.25);

    // Code 0 succeeds and clears the customer. Finalizing then falls back to 1, the walk-in
    // consumer that the fixture registers.
    ASSERT_TRUE(escolhe_cliente(db(), 0, estado, operador(), 1));
    EXPECT_TRUE(estado.Venda_Codigo_Cliente.isEmpty());
    EXPECT_TRUE(estado.nomeCliente.isEmpty());
    EXPECT_EQ(estado.terminal_NFe_Destinatario.codigo, 0);
    EXPECT_EQ(estado.terminal_codigo_servico, 0);
    EXPECT_EQ(estado.terminal_cliente_finalizar, 1);
    EXPECT_EQ(estado.valorVencimentos, 0);
    // A customer with no receivables sums to 0 instead of failing.
    EXPECT_EQ(vencimentos_em_aberto(db(), 555), 0);
}

// Instantiates every test above once for each database engine.
KV_BOTH_ENGINES(EscolheClienteTest);

} // namespace
