// The sale screen's commands without the screen: removing lines with their
// audit rows, repeating a completed sale and the checks of F5.

#include "tests/sale/sale_fixture.h"

#include "core/rounding.h"
#include "sale/finalizacao_venda.h"
#include "sale/remocao_itens.h"
#include "sale/repete_venda.h"

namespace {

using kv::core::to_cents;
using kv::sale::Desfecho;
using kv::sale::EstadoVenda;

// Fixture for the sale screen's commands. It adds the shop tables they write, including pdv2,
// where removed lines are audited, and grants operator 9 access codes 238 and 241.
class ServicosDaTelaTest : public kv::test::SaleTest {
protected:
    void SetUp() override
    {
        SaleTest::SetUp();
        create_shop_tables({"pdv2", "pre", "cupom", "cupom1", "cupom9", "compra"});
        // Operator 9 is the one in auditoria(), so the audit rows are checked against it.
        for (int acesso : {238, 241})
            insertRow(db(), "acessos", {{"codigo", 9}, {"acesso", acesso}});
    }

    // A product line typed in full mode and stored.
    void grava(int codigo, double valor, double descontop, double qtde, double minimo = 0, double subtotal = 0)
    {
        auto& it = item();
        it.codigo = codigo;
        it.descricao = QStringLiteral("PRODUTO %1").arg(codigo);
        it.valor = it.preco = valor;
        it.descontop = descontop;
        it.qtde = qtde;
        it.minimo = minimo;
        // A typed total is taken into account only when a subtotal above zero is passed. With the
        // default of 0 the line total follows price times quantity.
        it.subtotalDefinido = subtotal > 0;
        it.subtotal = subtotal;
        // Inside this void helper a failed ASSERT returns only from the helper, so the test body
        // still goes on.
        ASSERT_TRUE(venda().grava_item());
    }

    // Audit context: sale number 12, operator 9 and the fixture clock's current time. These are
    // the values each test expects to find in pdv2.
    kv::sale::AuditoriaRemocao auditoria() const { return {12, 9, agora()}; }

    // Builds a fresh FinalizacaoVenda on every call, but estado is a fixture member. Changes one
    // call makes to it, such as the loaded service order number, remain for the next call.
    kv::sale::DecisaoFinalizacao finaliza(kv::sale::ConfiguracaoFinalizacao config = {}, const QString& codigo = {})
    {
        kv::sale::FinalizacaoVenda f(db(), venda(), operador(), alerts, clock, config);
        return f.finaliza(estado, codigo);
    }

    kv::data::Rows auditadas() { return db().query("select numero, codigo, qtde, valor, data, hora, operador from pdv2"); }

    EstadoVenda estado;
};

TEST_P(ServicosDaTelaTest, DeletedLineLeavesItsAuditRow)
{
    // 3.33 percent off 10 is 0.333 a unit, so the unit net is 9.667. That net, not the list price,
    // is the value the audit row must carry.
    grava(7, 10.0, 3.33, 3);
    grava(8, 2.0, 0, 1);
    const qint64 primeira = local().scalar("select min(rowid) from venda").toLongLong();

    kv::sale::exclui_item(db(), venda(), primeira, auditoria());

    EXPECT_EQ(linhas(), 1);
    const kv::data::Rows pdv2 = auditadas();
    ASSERT_EQ(pdv2.size(), 1u);
    EXPECT_EQ(pdv2[0].toInt("numero"), 12);
    EXPECT_EQ(pdv2[0].toInt("codigo"), 7);
    EXPECT_DOUBLE_EQ(pdv2[0].toDouble("qtde"), 3);
    EXPECT_DOUBLE_EQ(pdv2[0].toDouble("valor"), 9.667);
    EXPECT_EQ(pdv2[0].toDate("data"), agora().date());
    EXPECT_EQ(pdv2[0].toTime("hora"), agora().time());
    EXPECT_EQ(pdv2[0].toInt("operador"), 9);
    // Only product 8 remains, one unit at 2.00, so 200 cents are left to pay.
    EXPECT_EQ(to_cents(venda().totais().aPagar), 200);

    // An empty line goes without a trace.
    local().exec("insert into venda (codigo, qtde) values (0, 1)");
    kv::sale::exclui_item(db(), venda(), local().scalar("select max(rowid) from venda").toLongLong(), auditoria());
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(auditadas().size(), 1u);
}

TEST_P(ServicosDaTelaTest, DeletingTheLineBeingEditedLeavesEditMode)
{
    grava(7, 10.0, 0, 1);
    grava(8, 2.0, 0, 1);
    const qint64 editada = local().scalar("select min(rowid) from venda").toLongLong();
    // produto() loads the stored line into item() for editing.
    ASSERT_TRUE(venda().produto(editada));

    kv::sale::exclui_item(db(), venda(), editada, auditoria());

    // Removing the line under edit drops edit mode: the current line goes to 0 and the item is
    // cleared as a new one.
    EXPECT_EQ(venda().linha_atual(), 0);
    EXPECT_TRUE(item().novo);
    EXPECT_EQ(item().codigo, 0);
    // The next line typed is a new one, not an edit of a row that is gone.
    grava(9, 3.0, 0, 1);
    EXPECT_EQ(linhas(), 2);

    // Deleting another line leaves an edit in course alone.
    const qint64 outra = local().scalar("select max(rowid) from venda").toLongLong();
    // Product 7's row is gone, so the smallest rowid is now product 8's, and that line is put
    // under edit.
    ASSERT_TRUE(venda().produto(local().scalar("select min(rowid) from venda").toLongLong()));
    kv::sale::exclui_item(db(), venda(), outra, auditoria());
    EXPECT_FALSE(item().novo);
    EXPECT_EQ(item().codigo, 8);
}

TEST_P(ServicosDaTelaTest, ClearingAuditsEveryLineAndReopensTheLoadedPreSale)
{
    // Status "F" on pre-sale 31 must turn into "A" once the sale loaded from it is cleared.
    insertRow(db(), "pre", {{"numero", 31}, {"status", "F"}});
    grava(7, 10.0, 0, 1);
    grava(8, 2.0, 0, 2);

    kv::sale::limpa_venda_auditada(db(), venda(), 31, auditoria());

    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(auditadas().size(), 2u);
    EXPECT_EQ(db().scalar("select status from pre where numero=31").toString(), "A");
    EXPECT_EQ(to_cents(venda().totais().aPagar), 0);
}

TEST_P(ServicosDaTelaTest, ClearingWritesNothingWhenTheShopRefuses)
{
    grava(7, 10.0, 0, 1);
    // With the audit table dropped, the audit insert fails. The clear must throw before touching
    // the sale lines.
    db().exec("drop table pdv2");
    EXPECT_ANY_THROW(kv::sale::limpa_venda_auditada(db(), venda(), 0, auditoria()));
    EXPECT_EQ(linhas(), 1) << "the sale stays when its audit could not be written";
}

TEST_P(ServicosDaTelaTest, RepeatsTheLastSaleOfTheIdentification)
{
    // Product 7's current price is 12 and its cost 6.5, while the repeated line keeps the price
    // and discount of the old sale.
    add_produto(7, "PAR-8", 12.0, {{"custo", 6.5}, {"barra", "7891234567895"}, {"un", "UN"}});
    // Deleted since the sale: new entries never find it, the repeat does.
    add_produto(98, "ARR-1", 5.0, {{"custo", 3.0}, {"un", "KG"}, {"apagado", true}});
    insertRow(db(), "funcion", {{"codigo", 4}, {"nome", "MARIA"}});
    // Three receipts for customer 5, seller 4. Receipt 102 has another first identification, so
    // the last receipt matching "ABC1234" is 101.
    for (int numero : {100, 101, 102}) {
        insertRow(db(), "cupom", {{"numero", numero}, {"codigo", 5}, {"nome_cliente", "ANA"}, {"vendedor", 4},
                                  {"atendente", 4}});
        insertRow(db(), "cupom9", {{"numero", numero}, {"id1", numero == 102 ? "XYZ" : "ABC1234"}, {"id2", "2"}});
    }
    // Receipt 100 is older, so its line of 9 units must not be copied.
    insertRow(db(), "cupom1", {{"numero", 100}, {"codigo", 7}, {"qtde", 9}, {"valor", 1}, {"desconto", 0}});
    insertRow(db(), "cupom1", {{"numero", 101}, {"codigo", 7}, {"qtde", 3}, {"valor", 10.0}, {"desconto", 3.33}});
    insertRow(db(), "cupom1", {{"numero", 101}, {"codigo", 99}, {"qtde", 1}, {"valor", 4.0}, {"desconto", 0},
                               {"custo", 1.5}});
    insertRow(db(), "cupom1", {{"numero", 101}, {"codigo", 98}, {"qtde", 2}, {"valor", 5.0}, {"desconto", 0}});
    // The deleted line of receipt 101 is skipped. Of the three remaining lines, code 99 is absent
    // from the register, so two lines are copied, 7 and 98, and 99 is reported.
    insertRow(db(), "cupom1", {{"numero", 101}, {"codigo", 7}, {"qtde", 1}, {"valor", 4.0}, {"apagado", true}});
    // A line already typed stays first, which makes three rows in venda after the repeat.
    grava(8, 2.0, 0, 1);

    // The spaces around the identification do not stop it from matching.
    const auto repetida = kv::sale::repete_ultima_venda(db(), local(), " ABC1234 ");

    ASSERT_TRUE(repetida.has_value());
    EXPECT_EQ(repetida->cupom, 101);
    EXPECT_EQ(repetida->codigo_cliente, 5);
    EXPECT_EQ(repetida->nome_vendedor, "MARIA");
    EXPECT_EQ(repetida->ids[1], "2");
    EXPECT_EQ(repetida->linhas, 2);
    EXPECT_EQ(repetida->semCadastro, QList<int>{99}) << "a product gone from the register altogether";
    EXPECT_TRUE(kv::sale::aviso_sem_cadastro(repetida->semCadastro).contains("99"));
    const kv::data::Rows v = local().query("select * from venda order by rowid");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1].toString("descricao"), "PRODUTO PAR-8");
    // The copied line keeps the old figures: 10 less 3.33 percent is 9.667 a unit, and the gross
    // is 10 × 3 = 30.
    EXPECT_DOUBLE_EQ(v[1].toDouble("liquidou"), 9.667);
    EXPECT_DOUBLE_EQ(v[1].toDouble("bruto"), 30.0);
    EXPECT_DOUBLE_EQ(v[1].toDouble("preco"), 12.0);
    EXPECT_DOUBLE_EQ(v[1].toDouble("custo"), 6.5) << "today's cost of a product still sold";
    EXPECT_EQ(v[1].toString("nome_vendedor"), "MARIA");
    EXPECT_EQ(v[1].toString("barra"), "7891234567895");
    EXPECT_EQ(v[2].toInt("codigo"), 98);
    EXPECT_EQ(v[2].toString("ref"), "ARR-1");
    EXPECT_EQ(v[2].toString("descricao"), "PRODUTO ARR-1");
    EXPECT_EQ(v[2].toString("un"), "KG");
    // 2 × 5.00 = 10.00 net for the product deleted from the register.
    EXPECT_DOUBLE_EQ(v[2].toDouble("liquido"), 10.0);

    // Unknown and blank identifications give no result and add no line; the count stays at 3.
    EXPECT_FALSE(kv::sale::repete_ultima_venda(db(), local(), "NADA").has_value());
    EXPECT_FALSE(kv::sale::repete_ultima_venda(db(), local(), "  ").has_value());
    EXPECT_EQ(linhas(), 3);
}

TEST_P(ServicosDaTelaTest, EmptySaleIsNotFinished)
{
    // A line with code 0 and zero net counts as empty.
    local().exec("insert into venda (codigo, qtde, liquido) values (0, 1, 0)");
    supervisor_autoriza();
    EXPECT_EQ(finaliza().desfecho, Desfecho::Nada);
    EXPECT_EQ(alerts.texts(), QStringList{kv::sale::kVendaVazia});
    EXPECT_EQ(linhas(), 0) << "empty lines are purged";
}

TEST_P(ServicosDaTelaTest, OnlyReturnedGoodsOpenTheReturns)
{
    // Return mode turns the following line into returned goods, so the sale holds nothing else.
    venda().set_devolucao(kv::sale::ModoDevolucao{123, 1, 0});
    grava(7, 8.0, 0, 1);
    supervisor_autoriza();
    EXPECT_EQ(finaliza().desfecho, Desfecho::Devolucoes);
    EXPECT_TRUE(alerts.texts().isEmpty());
}

TEST_P(ServicosDaTelaTest, RefusedAccessStopsBeforeAnything)
{
    grava(7, 10.0, 0, 1);
    // With no one authorizing, the Finalizar access is asked for once and the outcome is Nada with
    // a single alert.
    ninguem_autoriza();
    EXPECT_EQ(finaliza().desfecho, Desfecho::Nada);
    EXPECT_EQ(prompt().pedidos(), QList<int>{kv::data::codigo_acesso::Finalizar});
    EXPECT_EQ(alerts.texts(), QStringList{kv::sale::kFinalizacaoNaoAutorizada});
}

// The payment screen charges operation value less discount less returns:
// that must be the amount the sale screen shows, to the cent.
TEST_P(ServicosDaTelaTest, PaymentArgumentsChargeTheNetShown)
{
    struct Caso {
        const char* nome;
        double valor, descontop, qtde, subtotal;
    };
    // Each case combines a goods line built this way with a returned line of 1.50 and freight of
    // 5.00.
    const Caso casos[] = {
        {"3,33 % on 10,000 x 3", 10.0, 3.33, 3, 0},
        {"typed total with a discount", 10.0, 10, 1, 18.0},
        {"typed total with an odd discount", 7.77, 3.33, 1, 10.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The sale is cleared first, so each case starts without the previous case's lines or
        // return mode.
        venda().limpa_venda();
        grava(7, c.valor, c.descontop, c.qtde, 0, c.subtotal);
        venda().set_devolucao(kv::sale::ModoDevolucao{123, 1, 0});
        grava(8, 1.5, 0, 1);
        estado.Venda_valor_frete = 5.0;
        supervisor_autoriza();
        const auto decisao = finaliza();
        ASSERT_EQ(decisao.desfecho, Desfecho::Pagamento);
        const auto& a = decisao.argumentos;
        EXPECT_EQ(a.tipo_operacao, kv::sale::tipo_operacao::Venda);
        // The operation value is the gross plus 500 cents of freight.
        EXPECT_EQ(to_cents(a.valor_operacao), to_cents(venda().totais().bruto) + 500);
        EXPECT_EQ(to_cents(a.valor_devolucao), 150);
        // Operation less discount less returns, counted in cents, must equal the amount to pay
        // shown on the sale screen plus the freight.
        EXPECT_EQ(to_cents(a.valor_operacao) - to_cents(a.valor_desconto) - to_cents(a.valor_devolucao),
                  to_cents(venda().totais().aPagar) + 500);
    }
}

TEST_P(ServicosDaTelaTest, ServiceOrderAndPreSaleIdentification)
{
    grava(7, 10.0, 0, 1);
    // A service order number on the lines makes the finish a service order close, and that number
    // is copied into estado.
    local().exec("update venda set osnro=44");
    supervisor_autoriza();
    kv::sale::ConfiguracaoFinalizacao config;
    config.preVenda = true;
    const auto decisao = finaliza(config, "MESA 4");
    EXPECT_EQ(decisao.argumentos.tipo_operacao, kv::sale::tipo_operacao::FechamentoOS);
    EXPECT_EQ(decisao.argumentos.identificacao, "MESA 4");
    EXPECT_EQ(estado.numero_os_carregada, 44);
}

TEST_P(ServicosDaTelaTest, BelowMinimumAsksAndNeedsAccess241)
{
    supervisor_autoriza();
    // 10 less 10 percent is 9.00 a unit against a minimum of 9.50, so storing the line takes the
    // authorization queued just above.
    grava(7, 10.0, 10, 2, 9.5);  // 9,00 a unit against a minimum of 9,50

    // Declined.
    alerts.answer({false});
    supervisor_autoriza();
    EXPECT_EQ(finaliza().desfecho, Desfecho::Nada);
    EXPECT_EQ(alerts.texts().last(), kv::sale::kVendaNaoRealizada);
    const auto pergunta = alerts.events()[alerts.events().size() - 2];
    EXPECT_EQ(pergunta.text, kv::sale::kAbaixoDoMinimo);
    // For 2 units the message lines are built from 20.00 gross, 19.00 at the minimum and 18.00
    // charged, which gives 2.00 of discount.
    EXPECT_EQ(pergunta.second, kv::sale::linhas_abaixo_do_minimo(20.0, 19.0, 18.0).join('\n'));
    EXPECT_TRUE(pergunta.second.contains(QStringLiteral("Desconto concedido -> R$           2,00")));

    // Accepted, and the supervisor lets it go.
    alerts.answer({true});
    // Two authorizations are queued: one for Finalizar and one for LiberarMinimo, asked in that
    // order.
    supervisor_autoriza();
    supervisor_autoriza();
    EXPECT_EQ(finaliza().desfecho, Desfecho::Pagamento);
    EXPECT_EQ(prompt().pedidos().mid(prompt().pedidos().size() - 2),
              (QList<int>{kv::data::codigo_acesso::Finalizar, kv::data::codigo_acesso::LiberarMinimo}));

    // Not asked at all where the terminal does not watch the minimum.
    alerts.clear();
    supervisor_autoriza();
    kv::sale::ConfiguracaoFinalizacao semControle;
    // With the minimum not controlled, no question is asked and only the Finalizar authorization
    // is used.
    semControle.naoControlarMinimo = true;
    EXPECT_EQ(finaliza(semControle).desfecho, Desfecho::Pagamento);
    EXPECT_TRUE(alerts.texts().isEmpty());
}

TEST_P(ServicosDaTelaTest, TeleDeliveryNeedsACompleteCustomer)
{
    grava(7, 10.0, 0, 1);
    estado.Venda_Tele_entrega = true;
    // Tele-delivery without a customer sends the operator to pick one.
    EXPECT_EQ(finaliza().desfecho, Desfecho::EscolherCliente);
    EXPECT_EQ(alerts.texts().last(), kv::sale::kTeleEntregaSemCliente);

    // The customer's "numero" is empty, so the address is incomplete and the customer is still
    // refused.
    insertRow(db(), "cliente", {{"codigo", 5}, {"nome", "ANA"}, {"cnpj", "384.712.905-88"}, {"numero", ""},
                                {"endereco", "AV. IPIRANGA"}, {"bairro", "PARTENON"}, {"cep", "90000-000"},
                                {"cidade", "PORTO ALEGRE"}, {"uf", "RS"}});
    estado.Venda_Codigo_Cliente = "5";
    EXPECT_EQ(finaliza().desfecho, Desfecho::EscolherCliente);
    EXPECT_EQ(alerts.texts().last(), kv::sale::kTeleEntregaClienteIncompleto);

    db().exec("update cliente set numero='2200' where codigo=5");
    supervisor_autoriza();
    EXPECT_EQ(finaliza().desfecho, Desfecho::Pagamento);
    // Once the customer is complete, the payment goes ahead and the delivery date is set to today.
    EXPECT_EQ(estado.Venda_Produto_Dt_Entrega, agora().date());
}

// The screen's commands write to the shop tables, so they run against both engines.
INSTANTIATE_TEST_SUITE_P(Engines, ServicosDaTelaTest,
                         ::testing::Values(kv::data::Engine::SQLite, kv::data::Engine::PostgreSQL),
                         kv::test::engine_name);

} // namespace
