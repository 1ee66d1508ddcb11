/*
 * Checks the closing's sale-data steps. These are validating a customer document, reading a
 * customer with its charged service, and turning the data window into the sale state and the
 * session's seller. They also cover saving one delivery address per closed sale and summing a
 * customer's open account rows per agreement identifier.
 */
#include "closing/dados_venda.h"
#include "closing/dados_venda_entrega.h"
#include "closing/dados_venda_relacao.h"

#include "data/operators/operator_session.h"

#include "tests/closing/dados_fixture.h"

namespace {

using kv::closing::ResultadoDados;

TEST(DocumentoConsumidor, NoneACpfOrACnpjWithValidDigits)
{
    // An empty document is accepted and punctuation is ignored, so 11 digits are read as a CPF and
    // 14 as a CNPJ. Any other length, or a wrong check digit, fails.
    const std::pair<const char*, bool> casos[] = {
        {"", true},
        {"529.982.247-25", true},
        {"52998224725", true},
        {"52998224726", false},
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"11222333000182", false},
        {"112223330001", false},  // 12 digits: neither
        {"529982247", false},
    };
    for (const auto& [texto, valido] : casos)
        EXPECT_EQ(kv::closing::documento_consumidor_valido(texto), valido) << texto;
}

class DadosVendaTest : public kv::test::DadosTest {
protected:
    void SetUp() override
    {
        DadosTest::SetUp();
        // Customer 12 points to service 4 with the charge flag on, while customer 1 has neither a
        // service nor a document.
        insertRow(db(), "servicos", {{"codigo", 4}, {"descricao", "MONTAGEM"}, {"valor", 35}});
        insertRow(db(), "cliente", {{"codigo", 1}, {"nome", "CONSUMIDOR"}});
        insertRow(db(), "cliente", {{"codigo", 12}, {"nome", "MARIA SOUZA"}, {"cnpj", "529.982.247-25"},
                                    {"endereco", "RUA A"}, {"numero", "10"}, {"complemento", "AP 2"},
                                    {"bairro", "CENTRO"}, {"cidade", "CANOAS"}, {"uf", "RS"}, {"fone", "5133334444"},
                                    {"email_nfe", "maria@example.com"}, {"servico_codigo", 4},
                                    {"servico_cobrar_taxa", true}});
        // This city row lets the customer's city and state resolve to the numeric city id placed
        // on the recipient.
        insertRow(db(), "cidades", {{"id", "4304606"}, {"uf", "RS"}, {"cidade", "CANOAS"}});
        insertRow(db(), "funcion", {{"codigo", 7}, {"nome", "ANA"}});
        sessao.emplace(new_session(false));
    }

    std::optional<kv::data::OperatorSession> sessao;
    kv::sale::EstadoVenda estado;
};

TEST_P(DadosVendaTest, CustomerReadWithItsChargedService)
{
    const auto maria = kv::closing::ler_cliente_dados(db(), 12);
    ASSERT_TRUE(maria);
    EXPECT_EQ(maria->cadastro.nome, "MARIA SOUZA");
    EXPECT_EQ(maria->cadastro.email, "maria@example.com");
    ASSERT_TRUE(maria->servico);
    EXPECT_EQ(maria->servico->descricao, "MONTAGEM");
    EXPECT_DOUBLE_EQ(maria->servico->valor, 35);
    // Customer 1 reads without a service, and an unknown code gives no customer at all.
    EXPECT_FALSE(kv::closing::ler_cliente_dados(db(), 1)->servico);
    EXPECT_FALSE(kv::closing::ler_cliente_dados(db(), 99));

    const kv::closing::EnderecoEntrega entrega = kv::closing::entrega_do_cadastro(maria->cadastro);
    // The fields are joined as endereco, a comma, numero and complemento, and then as cidade
    // followed by uf.
    EXPECT_EQ(entrega, (kv::closing::EnderecoEntrega{"RUA A, 10 AP 2", "CENTRO", "CANOAS RS", "5133334444"}));
}

TEST_P(DadosVendaTest, ACustomerCodeMakesTheRecipientFromTheFieldsAndClosesTheWindow)
{
    kv::closing::DadosVenda dados;
    dados.codigo_cliente = 12;
    dados.cliente = kv::closing::ler_cliente_dados(db(), 12)->cadastro;
    dados.cliente.nome = "MARIA S. SOUZA";  // edited on the window
    dados.ids = {"PEDIDO 5", "", "", ""};
    // The window's service value of 40 replaces the table's 35, and 40 is what the sale state
    // keeps.
    dados.servico = {4, "MONTAGEM", 40};
    dados.vendedor = 7;
    dados.nome_vendedor = "ANA";
    ASSERT_EQ(kv::closing::confirmar_dados_venda(db(), dados, estado, *sessao), ResultadoDados::Confirmado);
    // The customer code is kept as text in the sale state.
    EXPECT_EQ(estado.Venda_Codigo_Cliente, "12");
    EXPECT_EQ(estado.nomeCliente, "MARIA S. SOUZA");
    EXPECT_EQ(estado.terminal_NFe_Destinatario.codigo, 12);
    EXPECT_EQ(estado.terminal_NFe_Destinatario.id_cidade, 4304606);
    EXPECT_EQ(estado.Venda_Produto_complementos, "AP 2");
    EXPECT_EQ(estado.Venda_ID[0], "PEDIDO 5");
    EXPECT_EQ(estado.terminal_codigo_servico, 4);
    EXPECT_DOUBLE_EQ(estado.terminal_valor_servico, 40);
    // Confirming also moves the chosen seller into the operator session.
    EXPECT_EQ(sessao->vendedor(), 7);
}

TEST_P(DadosVendaTest, AWalkInRecipientIsKeptButTheSaleStillNeedsACustomer)
{
    kv::closing::DadosVenda dados;
    dados.cliente.nome = "JOAO AVULSO";
    dados.cliente.cnpj = "11.222.333/0001-81";
    dados.entrega.endereco = "RUA B, 5";
    // With no customer code the result is SemCliente, yet the recipient name and delivery address
    // are still written to the state.
    EXPECT_EQ(kv::closing::confirmar_dados_venda(db(), dados, estado, *sessao), ResultadoDados::SemCliente);
    EXPECT_EQ(estado.terminal_NFe_Destinatario.codigo, 0);
    EXPECT_EQ(estado.terminal_NFe_Destinatario.nome, "JOAO AVULSO");
    EXPECT_EQ(estado.enderecoentrega, "RUA B, 5");
    EXPECT_TRUE(estado.Venda_Codigo_Cliente.isEmpty());

    dados.cliente.cnpj = "11.222.333/0001-82";
    estado = {};
    // One changed check digit gives DocumentoInvalido, and nothing of the recipient or delivery is
    // written, since the state was emptied just before.
    EXPECT_EQ(kv::closing::confirmar_dados_venda(db(), dados, estado, *sessao), ResultadoDados::DocumentoInvalido);
    EXPECT_TRUE(estado.terminal_NFe_Destinatario.nome.isEmpty());
    EXPECT_TRUE(estado.enderecoentrega.isEmpty());

    dados.codigo_cliente = 99;
    dados.cliente.cnpj.clear();
    // A code with no cliente row gives ClienteInexistente and leaves the customer code unset.
    EXPECT_EQ(kv::closing::confirmar_dados_venda(db(), dados, estado, *sessao), ResultadoDados::ClienteInexistente);
    EXPECT_TRUE(estado.Venda_Codigo_Cliente.isEmpty());
}

TEST_P(DadosVendaTest, DeliveryOfAClosedSaleInsertedOnceThenUpdated)
{
    kv::closing::gravar_entrega_cupom(db(), 31, {"RUA D'ÁGUA, 7", "CENTRO", "CANOAS", "TOCAR"});
    kv::closing::gravar_entrega_cupom(db(), 31, {"RUA E, 8", "NITEROI", "CANOAS", ""});
    // The second write replaces the first, empty note included, instead of adding a row.
    EXPECT_EQ(count(db(), "select count(*) from cupom10 where numero=31"), 1);
    EXPECT_EQ(kv::closing::ler_entrega_cupom(db(), 31),
              (kv::closing::EnderecoEntrega{"RUA E, 8", "NITEROI", "CANOAS", ""}));
    // A sale with no row reads as an empty address rather than failing.
    EXPECT_EQ(kv::closing::ler_entrega_cupom(db(), 32), kv::closing::EnderecoEntrega{});
}

TEST_P(DadosVendaTest, RelationByIdentifierSumsOpenRowsOfThePeriod)
{
    const auto lancar = [this](const char* data, const char* id, double debito, double credito, bool baixado) {
        insertRow(db(), "ficha", {{"codigo", 12}, {"data", data}, {"idconvenio", id}, {"debito", debito},
                                  {"credito", credito}, {"baixado", baixado}});
    };
    lancar("2026-03-02", "SETOR A", 100, 0, false);
    lancar("2026-03-05", "SETOR A", 0, 30, false);
    lancar("2026-03-06", "SETOR B", 50, 0, false);
    lancar("2026-03-07", "SETOR B", 70, 0, true);   // settled
    lancar("2026-04-01", "SETOR B", 20, 0, false);  // outside the period
    // Only unsettled rows inside the period count. SETOR A totals 100 − 30 = 70, and SETOR B keeps
    // only its 50 debit, since the settled 70 and the later 20 fall out.
    const auto relacao = kv::closing::relacao_por_id(db(), 12, QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(relacao.size(), 2u);
    EXPECT_EQ(relacao[0].idconvenio, "SETOR A");
    EXPECT_DOUBLE_EQ(relacao[0].total, 70);
    EXPECT_EQ(relacao[1].idconvenio, "SETOR B");
    EXPECT_DOUBLE_EQ(relacao[1].debito, 50);
}

KV_BOTH_ENGINES(DadosVendaTest);

} // namespace
