/*
 * Tests the voucher lookup, the cheque booking and the service line against a shop database and
 * the terminal's local working tables. Vouchers are cp rows found by their document; a found
 * voucher becomes a payment line in venda1. A cheque goes through gravar_cheque into cheque, ficha
 * and pdv1 under one new movement number taken from sistema. A service is appended to the working
 * venda table.
 */
#include "closing/cheque.h"
#include "closing/linha_servico.h"
#include "closing/vale.h"

#include "tests/closing/dados_fixture.h"

namespace {

class ValeTest : public kv::test::DadosTest {
protected:
    void SetUp() override
    {
        DadosTest::SetUp();
        // Holder 12 has a customer row; holder 40 of the second voucher does not.
        insertRow(db(), "cliente", {{"codigo", 12}, {"nome", "MARIA SOUZA"}});
        // An open voucher of type 3, the kind buscar_vale returns.
        insertRow(db(), "cp", {{"documento", "5340000000017"}, {"codigo", 12}, {"data", "2026-03-01"},
                               {"valor", 50}, {"tipo", 3}, {"baixado", false}});
        // Its baixado is left unset.
        insertRow(db(), "cp", {{"documento", "5340000000024"}, {"codigo", 40}, {"data", "2026-03-02"},
                               {"valor", 20}, {"tipo", 3}});
        // Already marked as used.
        insertRow(db(), "cp", {{"documento", "5340000000031"}, {"codigo", 12}, {"valor", 20}, {"tipo", 3},
                               {"baixado", true}});
        // Type 1 with the same shape, which the lookup must skip.
        insertRow(db(), "cp", {{"documento", "5340000000048"}, {"codigo", 12}, {"valor", 20}, {"tipo", 1}});
    }
};

TEST_P(ValeTest, OnlyOpenVouchersAreFoundWithTheirHolder)
{
    const auto vale = kv::closing::buscar_vale(db(), "5340000000017");
    ASSERT_TRUE(vale);
    EXPECT_EQ(vale->codigo, 12);
    EXPECT_EQ(vale->nome, "MARIA SOUZA");
    // True because customer 12 exists in cliente.
    EXPECT_TRUE(vale->titularCadastrado);
    EXPECT_EQ(vale->data, QDate(2026, 3, 1));
    EXPECT_DOUBLE_EQ(vale->valor, 50);

    const auto semCadastro = kv::closing::buscar_vale(db(), "5340000000024");  // null baixado counts as open
    ASSERT_TRUE(semCadastro);
    // Holder 40 has no customer row, yet the voucher is still returned.
    EXPECT_FALSE(semCadastro->titularCadastrado);

    EXPECT_FALSE(kv::closing::buscar_vale(db(), "5340000000031"));  // already used
    EXPECT_FALSE(kv::closing::buscar_vale(db(), "5340000000048"));  // a payable title, not a voucher
    // A code made of quote and comment characters finds nothing.
    EXPECT_FALSE(kv::closing::buscar_vale(db(), "' or 1=1 --"));
}

TEST_P(ValeTest, AVoucherLaunchedInTheSaleIsKnownThere)
{
    const auto vale = kv::closing::buscar_vale(db(), "5340000000017");
    EXPECT_FALSE(kv::closing::vale_na_venda(local(), vale->documento));
    // Dated with the clock's day, the voucher becomes a payment line for its full value in the
    // local venda1.
    kv::closing::LinhasPagamento(local()).inserir(kv::closing::linha_do_vale(*vale, "VALE COMPRAS", clock.today()));
    EXPECT_TRUE(kv::closing::vale_na_venda(local(), vale->documento));
    EXPECT_FALSE(kv::closing::vale_na_venda(local(), "5340000000024"));
    // The line carries the voucher's document as its number, event 5, and nothing paid yet.
    EXPECT_EQ(count(local(), "select count(*) from venda1 where venc='2026-03-20' and valor=50 and "
                             "forma='VALE COMPRAS' and pgto=0 and evento=5 and numero='5340000000017'"),
              1);
}

class ChequeTest : public kv::test::DadosTest {
protected:
    kv::closing::Cheque cheque()
    {
        kv::closing::Cheque c;
        c.emitente = {"529.982.247-25", "", "JOSÉ EMITENTE", "RUA C", "CENTRO", "CANOAS", "5133330000"};
        c.convenio = 12;
        c.data = QDate(2026, 3, 20);
        c.descricao = "CHEQUE PRE";
        c.documento = "000123";
        c.valor = 150;
        c.vencimento = QDate(2026, 4, 20);
        c.codigobanco = 41;
        c.banco = "BANRISUL";
        return c;
    }
    // The 3 is the terminal number and the 7 the operator, as the pdv1 and ficha rows below show.
    kv::closing::LancamentoCheque contexto() { return {db(), clock, host, 3, 7}; }
};

TEST_P(ChequeTest, CheckBookedOnTheAccountAndTheShiftUnderOneMovement)
{
    const qint64 movimento = kv::closing::gravar_cheque(contexto(), cheque(), "CHEQUE", false);
    // The fixture starts sistema at movement 500, so the next movement is 501.
    EXPECT_EQ(movimento, 501);
    // The emitter's name is stored without the accent it was typed with.
    EXPECT_EQ(count(db(), "select count(*) from cheque where codigo=12 and nome='JOSE EMITENTE' and valor=150 "
                          "and codigobanco=41 and movimento=501 and bom=true and vencimento='2026-04-20'"),
              1);
    // The credit on the customer's account names the emitter and carries the same movement in both
    // movement columns.
    EXPECT_EQ(count(db(), "select count(*) from ficha where codigo=12 and data='2026-03-20' and "
                          "descricao='RECTO CHEQUE JOSE EMITENTE' and documento='000123' and credito=150 and "
                          "credito_liquido=150 and debito=0 and movimento=501 and movimentocaixa=501 and funcion=7 "
                          "and tipo_lancamento=4 and baixado=false"),
              1);
    // The shift event has status 7, and its document is the movement padded to six digits.
    EXPECT_EQ(count(db(), "select count(*) from pdv1 where numero=3 and status=7 and coo='000501' and "
                          "forma='CHEQUE' and entrada=150 and saida=0 and movimento=501 and operador=7"),
              1);
    // The cheque is found again by its emitter's CPF, along with the emitter's address data.
    ASSERT_EQ(kv::closing::cheques_do_emitente(db(), "529.982.247-25").size(), 1u);
    EXPECT_EQ(kv::closing::cheques_do_emitente(db(), "529.982.247-25")[0].emitente.cidade, "CANOAS");
}

TEST_P(ChequeTest, TheShiftsDocumentNumberIsPaddedNeverCut)
{
    // Cut to six digits, movement 1,000,123 would read as an earlier "000123".
    db().exec("update sistema set movimento=1000122");
    // From 1000122 the next movement is 1000123, which already has seven digits.
    EXPECT_EQ(kv::closing::gravar_cheque(contexto(), cheque(), "CHEQUE", false), 1000123);
    EXPECT_EQ(count(db(), "select count(*) from pdv1 where status=7 and coo='1000123'"), 1);
}

TEST_P(ChequeTest, LateBookingDatesTheCreditTheDayBeforeAndNoAccountDefaultsTheCheque)
{
    kv::closing::Cheque c = cheque();
    c.convenio = 0;
    c.codigobanco.reset();
    kv::closing::gravar_cheque(contexto(), c, "CHEQUE", true);
    // When booked late, the account credit is dated the day before the clock's day and keeps
    // account 0.
    EXPECT_EQ(count(db(), "select count(*) from ficha where codigo=0 and data='2026-03-19'"), 1);
    // The cheque itself falls back to customer 1, keeps its own date and stores no bank code.
    EXPECT_EQ(count(db(), "select count(*) from cheque where codigo=1 and codigobanco is null and data='2026-03-20'"),
              1);
}

TEST_P(ChequeTest, AFailedCreditLeavesNoChequeAndNoRegisterEvent)
{
    // SQLite triggers can raise directly, while PostgreSQL needs a trigger function, so the same
    // failure is injected per engine.
    if (GetParam() == kv::data::Engine::SQLite)
        db().exec("create trigger falha before insert on ficha begin select raise(abort, 'falha injetada'); end");
    else {
        db().exec("create function falha() returns trigger language plpgsql as $$ begin "
                  "raise exception 'falha injetada'; end $$");
        db().exec("create trigger falha before insert on ficha for each row execute function falha()");
    }
    EXPECT_ANY_THROW(kv::closing::gravar_cheque(contexto(), cheque(), "CHEQUE", false));
    // Neither a cheque nor a shift row survives, so the three writes succeed or fail together.
    EXPECT_EQ(count(db(), "select count(*) from cheque"), 0);
    EXPECT_EQ(count(db(), "select count(*) from pdv1"), 0);
}

class ServicoVendaTest : public kv::test::DadosTest {};

TEST_P(ServicoVendaTest, EachServiceIsOneLineOfTypeNineAtTheValueTyped)
{
    // Each service gets a code, a description, a value and then two code-and-name pairs; the
    // freight's second pair is empty.
    kv::closing::acrescentar_servico(local(), {4, "MONTAGEM", 35, {3, "CAIXA ANA"}, {7, "PEDRO"}});
    kv::closing::acrescentar_servico(local(), {5, "FRETE D'AGUA", 12.5, {3, "CAIXA ANA"}, {}});
    // Both lines are type 9 with one unit, and the first pair's code is recorded as the attendant.
    EXPECT_EQ(count(local(), "select count(*) from venda where tipo=9 and qtde=1 and un='UN' and mo=1 and "
                             "promocao=0 and devolucao=0 and desconto=0 and codigo_atendente=3"),
              2);
    // The typed value fills every price column alike.
    EXPECT_EQ(count(local(), "select count(*) from venda where codigo=4 and valor=35 and liquido=35 and "
                             "liquidou=35 and preco=35 and minimo=35 and bruto=35 and codigo_vendedor=7 and "
                             "nome_vendedor='PEDRO'"),
              1);
    // The apostrophe in the description becomes a space, and the empty pair leaves seller 0 with
    // no name.
    EXPECT_EQ(count(local(), "select count(*) from venda where codigo=5 and descricao='FRETE D AGUA' and "
                             "codigo_vendedor=0 and nome_vendedor=''"),
              1);
}

KV_BOTH_ENGINES(ValeTest);
KV_BOTH_ENGINES(ChequeTest);
// Services touch only the local working tables, which are always SQLite, so one engine is enough.
INSTANTIATE_TEST_SUITE_P(Local, ServicoVendaTest, ::testing::Values(kv::data::Engine::SQLite),
                         kv::test::engine_name);

} // namespace
