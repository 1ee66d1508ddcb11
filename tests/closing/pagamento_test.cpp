/*
 * Tests the payment screen model against the recording closing of PagamentoTest. They cover how
 * amounts due, change, vouchers, charges and instalments follow as lines are entered, and which
 * checks F12 (finalizar) makes, and in what order, before handing the sale over. They also cover
 * Esc (desistir), pre-sale, quote and the customer and seller fields. Each test opens the screen
 * with abrir, enters lines by shortcut with paga, and compares the screen fields, the venda1 rows
 * and what the closing received.
 */
#include "tests/closing/pagamento_fixture.h"

namespace {

using kv::closing::Proximo;
using kv::closing::ResultadoFinal;

// An empty subclass that gives these tests their own suite name.
class Pagamento : public kv::test::PagamentoTest {};

// Before any line, edtpgto shows the whole 70.00 as still due. A lowercase shortcut is accepted
// too.
TEST_P(Pagamento, CashAboveTheTotalShowsChangeAndKeepsOnlyTheTotal)
{
    auto& p = abrir(70.0);
    EXPECT_EQ(p.campos().edtpgto, 70.0);
    EXPECT_EQ(paga('d', 100.0), Proximo::Fim);
    EXPECT_EQ(p.campos().edttroco, 30.0);
    EXPECT_EQ(p.campos().edtvlvale, 0.0);

    ASSERT_EQ(p.finalizar(), ResultadoFinal::Fechada);
    ASSERT_TRUE(fechado);
    EXPECT_EQ(fechado->edttroco, 30.0);
    EXPECT_EQ(fechado->edtvltotal, 70.0);
    EXPECT_EQ(fechado->identificador, 101);
    EXPECT_FALSE(fechado->trocoComoVale);
    // The cash line keeps 100.00 as tendered, 70.00 as saldo kept and 30.00 as the change it gives
    // (abatertroco). The closing is handed identificador 101 while the fixture's sistema row has
    // movimento 100.
    const kv::test::LinhaLida dinheiro{"DINHEIRO", 0, 100.0, 70.0, true, 30.0, clock.today(), true};
    EXPECT_EQ(linhasNoFechamento, std::vector<kv::test::LinhaLida>{dinheiro});
}

// Toggling change as voucher moves the same 30.00 between edttroco and edtvlvale; the cash line's
// saldo stays 70.00 either way.
TEST_P(Pagamento, ChangeAsAVoucherIsNeverAlsoShownAsChange)
{
    auto& p = abrir(70.0);
    paga('D', 100.0);
    p.set_vale(true);
    EXPECT_EQ(p.campos().edttroco, 0.0);
    EXPECT_EQ(p.campos().edtvlvale, 30.0);
    p.set_vale(false);
    EXPECT_EQ(p.campos().edttroco, 30.0);
    EXPECT_EQ(p.campos().edtvlvale, 0.0);
    p.set_vale(true);

    ASSERT_EQ(p.finalizar(), ResultadoFinal::Fechada);
    EXPECT_TRUE(fechado->trocoComoVale);
    EXPECT_EQ(fechado->edtvlvale, 30.0);
    EXPECT_EQ(fechado->edttroco, 0.0);
    EXPECT_EQ(linhasNoFechamento.at(0).saldo, 70.0);
}

// The voucher window reads a 50.00 voucher for a 30.00 sale. The 20.00 left is not shown as
// change: the screen ticks cbvale and offers it as a new voucher.
TEST_P(Pagamento, AVoucherAboveTheSaleLeavesItsRestAsANewVoucher)
{
    auto& p = abrir(30.0);
    EXPECT_EQ(paga('L', 30.0), Proximo::Fim);
    EXPECT_TRUE(p.campos().cbvale);
    EXPECT_EQ(p.campos().edtvlvale, 20.0);
    EXPECT_EQ(p.campos().edttroco, 0.0);
    ASSERT_EQ(p.finalizar(), ResultadoFinal::Fechada);
    EXPECT_TRUE(fechado->trocoComoVale);
    EXPECT_EQ(fechado->edtvlvale, 20.0);
    EXPECT_EQ(linhasNoFechamento.at(0).saldo, 30.0);
}

// The voucher window makes the voucher's holder the sale's customer; F12
// keeps it, and the screen shows it.
TEST_P(Pagamento, TheVouchersHolderStaysTheSalesCustomer)
{
    // This reader also names the voucher's holder as the sale's customer, as the window does.
    janelas.ler_vale = [this](const QString& forma) {
        local().exec("insert into venda1 (venc,valor,vlnominal,saldo,forma,evento,pgto,numero) "
                     "values (?,50,50,50,?,5,?,'5340000000017')",
                     {clock.today(), forma, false});
        venda.Venda_Codigo_Cliente = "2";
        venda.nomeCliente = "JOSE DA SILVA";
        return true;
    };
    auto& p = abrir(30.0);
    ASSERT_EQ(p.cliente().codigo, 1);
    EXPECT_EQ(paga('L', 30.0), Proximo::Fim);
    EXPECT_EQ(p.cliente().codigo, 2);
    EXPECT_EQ(p.cliente().nome, "JOSE DA SILVA");
    ASSERT_EQ(p.finalizar(), ResultadoFinal::Fechada);
    EXPECT_EQ(fechado->edtcodigocliente, 2);
    EXPECT_EQ(venda.Venda_Codigo_Cliente, "2");
    EXPECT_EQ(venda.nomeCliente, "JOSE DA SILVA");
}

// The payment screen proposes the walk-in consumer while the sale names no
// customer yet; leaving the sale-data window by Esc keeps it.
TEST_P(Pagamento, SaleDataLeftByEscChangesNothing)
{
    // An empty customer code in the sale shows as customer 1, the consumer. A dados_venda answered
    // with no customer changes nothing.
    auto& p = abrir(30.0);
    ASSERT_EQ(p.cliente().codigo, 1);
    ASSERT_TRUE(venda.Venda_Codigo_Cliente.isEmpty());
    p.dados_venda();
    EXPECT_EQ(janelas.aberturasDadosVenda, 1);
    EXPECT_EQ(p.cliente().codigo, 1);
    EXPECT_EQ(p.cliente().nome, "CONSUMIDOR");
}

TEST_P(Pagamento, MoneyIsComparedInWholeCents)
{
    // In doubles, 10.80 − 10.70 is not exactly 0.10, so the exact comparisons below hold only
    // because amounts are rounded to cents. With 0.10 paid nothing remains, so no line gives
    // change.
    auto& p = abrir(10.80);
    EXPECT_EQ(paga('D', 10.70), Proximo::Pagamento);
    EXPECT_EQ(p.campos().edtpgto, 0.10);
    EXPECT_EQ(paga('Q', 0.10), Proximo::Fim);
    EXPECT_EQ(p.campos().edttroco, 0.0);
    ASSERT_EQ(p.finalizar(), ResultadoFinal::Fechada);
    EXPECT_EQ(fechado->edttroco, 0.0);
    for (const auto& linha : linhasNoFechamento)
        EXPECT_FALSE(linha.abatertroco) << linha.forma.toStdString();
}

TEST_P(Pagamento, ChangeComesFromTheLineThatCoversItWhenNoCashLineExists)
{
    // Two cheques total 65.00 on 50.00. With no cash line, the 15.00 change comes from the second
    // line, whose saldo drops from 45.00 to 30.00.
    auto& p = abrir(50.0);
    paga('Q', 20.0);
    paga('Q', 45.0);
    ASSERT_EQ(p.finalizar(), ResultadoFinal::Fechada);
    ASSERT_EQ(linhasNoFechamento.size(), 2u);
    EXPECT_FALSE(linhasNoFechamento[0].abatertroco);
    EXPECT_EQ(linhasNoFechamento[1].saldo, 30.0);
    EXPECT_EQ(linhasNoFechamento[1].valortroco, 15.0);
}

TEST_P(Pagamento, BadAmountsAndUnavailableFormsAreRefusedWithoutALine)
{
    // A zero amount is refused. With no cobra_eletronica hook set, debit card and PIX lines are
    // refused too, and no line is written or form kept. An unknown shortcut selects nothing.
    auto& p = abrir(50.0);
    paga('D', 0);
    paga('B', 10.0);  // a card charged through its interface
    paga('X', 10.0);  // PIX
    EXPECT_EQ(alerts.texts(), (QStringList{kv::closing::kValorIncorreto, kv::closing::kEletronicaIndisponivel,
                                           kv::closing::kEletronicaIndisponivel}));
    EXPECT_TRUE(linhas().empty());
    EXPECT_TRUE(p.campos().edtformapgto.isEmpty());
    EXPECT_FALSE(p.forma_por_atalho('Z'));
}

TEST_P(Pagamento, CardAndPixLinesAreChargedBeforeTheClosingWhichARefusalStops)
{
    // The hook accepts events 2 and 9, so the debit and PIX lines are entered.
    // pagamentos_eletronicos records the customer it is called with and returns `cobradas`.
    ganchos.cobra_eletronica = [](int evento) { return evento == 2 || evento == 9; };
    QList<int> clientes;
    bool cobradas = false;
    ganchos.pagamentos_eletronicos = [&](int cliente) {
        clientes << cliente;
        return cobradas;
    };
    auto& p = abrir(50.0);
    paga('B', 20.0);
    paga('X', 20.0);
    paga('D', 10.0);
    ASSERT_EQ(valores_das_linhas(), (QStringList{"20.00", "20.00", "10.00"}));

    // A refused charge stops F12 before the closing, and all three lines stay for another try.
    EXPECT_EQ(p.finalizar(), ResultadoFinal::Recusada);
    EXPECT_EQ(alerts.texts().last(), kv::closing::kFalhaEletronica);
    EXPECT_FALSE(fechado);
    EXPECT_EQ(linhas().size(), 3u);

    cobradas = true;
    EXPECT_EQ(p.finalizar(), ResultadoFinal::Fechada);
    EXPECT_TRUE(fechado);
    // The charge hook ran once per F12, with the customer the closing then received.
    EXPECT_EQ(clientes.size(), 2);
    EXPECT_EQ(clientes.last(), fechado->edtcodigocliente);
}

TEST_P(Pagamento, SurchargesAreCountedOnceInTheAmountDue)
{
    kv::sale::ArgumentosPagamento args;
    args.valor_acrescimo = 5.0;
    args.valor_desconto = 10.0;
    auto& p = abrir(100.0, args);
    // 100 less 10 of discount is 90 net, and with 5 of surcharge the total is 95.
    EXPECT_EQ(p.campos().edtliquido, 90.0);
    EXPECT_EQ(p.campos().edtvljuros, 5.0);
    EXPECT_EQ(p.campos().edtvltotal, 95.0);
    EXPECT_EQ(p.campos().edtvlarredondamento, 0.0);

    // A POS card with 2,5 % on 40,00: 1,00 of charges, on the line and in the total once.
    paga('P', 40.0);
    // 2.5 % of 40.00 is 1.00. Charges go 5 → 6, the total 95 → 96, the line is worth 41.00, and 96
    // − 41 = 55 is still due.
    EXPECT_EQ(p.campos().edtvljuros, 6.0);
    EXPECT_EQ(p.campos().edtvltotal, 96.0);
    EXPECT_EQ(p.campos().edtpagamento, 41.0);
    EXPECT_EQ(p.campos().edtpgto, 55.0);
    EXPECT_EQ(linhas().at(0).valor, 41.0);

    // The rate confirmed in its window: 5 % on 10,00.
    configuracao.editarTaxaEncargos = true;
    // With the rate window enabled, its answer of 5 % replaces the form's rate: 0.50 on 10.00, so
    // the total is 100.50.
    janelas.taxaEncargos = 5.0;
    auto& q = abrir(100.0);
    paga('P', 10.0);
    EXPECT_EQ(q.campos().edtvljuros, 0.5);
    EXPECT_EQ(q.campos().edtvltotal, 100.5);
}

TEST_P(Pagamento, ManualInstalmentsWithInterestAddToEarlierCharges)
{
    venda.Venda_Codigo_Cliente = "2";
    auto& p = abrir(102.0);
    paga('P', 2.0);  // 0,05 of charges first
    // The POS line of 2.00 carries 0.05 of charges, so 100.00 remains, which the account line
    // takes.
    EXPECT_EQ(paga('R', 100.0), Proximo::Parcelamento);
    EXPECT_TRUE(p.painel().visivel);
    EXPECT_EQ(p.painel().juro, 3.0);
    // Plan 1 asks for its starting terms, which set_painel gives: 3 instalments, 30 days apart,
    // the first after 30, at 3 % interest.
    EXPECT_EQ(p.escolher_plano("1"), Proximo::Partida);
    EXPECT_EQ(p.painel().qtde, 3);
    p.set_painel(3, 30, 30, 3.0);
    EXPECT_EQ(p.desdobrar_parcelas(), Proximo::Fim);

    // The account lines total 106.00, with the odd cent on the first. Charges are 0.05 + 6.00 =
    // 6.05 and the total is 102 + 6.05 = 108.05.
    EXPECT_EQ(valores_das_linhas(), (QStringList{"2.05", "35.34", "35.33", "35.33"}));
    EXPECT_EQ(p.campos().edtvljuros, 6.05);
    EXPECT_EQ(p.campos().edtvltotal, 108.05);
    EXPECT_EQ(p.campos().edttroco, 0.0);
    EXPECT_FALSE(p.painel().visivel);
    const auto l = linhas();
    // The first due date is 30 days after 10 March. Account lines are not marked paid.
    EXPECT_EQ(l[1].venc, QDate(2026, 4, 9));
    EXPECT_FALSE(l[1].pgto);
    EXPECT_EQ(local().scalar("select count(*) from venda2").toInt(), 3);

    // Without interest the first part takes the cent.
    auto& q = abrir(100.0);
    // abrir kept the previous lines, so they are deleted before the second split. 100.00 over
    // three without interest puts the cent first: 33.34.
    local().exec("delete from venda1");
    paga('R', 100.0);
    q.escolher_plano("1");
    q.set_painel(3, 30, 30, 0);
    q.desdobrar_parcelas();
    EXPECT_EQ(valores_das_linhas(), (QStringList{"33.34", "33.33", "33.33"}));
}

TEST_P(Pagamento, MonthlyPlanSplitsAtOnceWithTheCentOnTheLast)
{
    venda.Venda_Codigo_Cliente = "2";
    auto& p = abrir(100.0);
    paga('R', 100.0);
    // Plan 2 needs no starting terms, so it splits at once with the odd cent on the last
    // instalment.
    EXPECT_EQ(p.escolher_plano("2"), Proximo::Fim);
    EXPECT_EQ(valores_das_linhas(), (QStringList{"33.33", "33.33", "33.34"}));
    // The 15th is still ahead on the 10th: this month, then monthly.
    EXPECT_EQ(linhas().at(0).venc, QDate(2026, 3, 15));
    // The 15th is still ahead on the 10th, so the first falls on 15 March and the third on 15 May.
    EXPECT_EQ(linhas().at(2).venc, QDate(2026, 5, 15));
    ASSERT_EQ(p.finalizar(), ResultadoFinal::Fechada);
    EXPECT_EQ(fechado->edtcodigocliente, 2);
}

TEST_P(Pagamento, PlanGivenUpInTheDateWindowOrWithoutPartsWritesNothing)
{
    venda.Venda_Codigo_Cliente = "2";
    auto& p = abrir(100.0);
    paga('R', 100.0);
    // The queued nullopt cancels the date window, and the screen stays on plan choice without
    // writing lines.
    janelas.datas.enqueue(std::nullopt);
    EXPECT_EQ(p.escolher_plano("3"), Proximo::Parcelamento);
    EXPECT_EQ(janelas.titulosData, QStringList{kv::closing::kTituloVencimentoVenda});
    // The date window proposes 9 April, 30 days after the clock's 10 March.
    EXPECT_EQ(janelas.propostas.at(0), QDate(2026, 4, 9));
    EXPECT_EQ(p.escolher_plano("4"), Proximo::Parcelamento);
    EXPECT_EQ(p.escolher_plano("99"), Proximo::Parcelamento);
    // Plan 4 has no instalments and plan 99 does not exist, so each gives its own alert.
    EXPECT_EQ(alerts.texts(), (QStringList{kv::closing::kParcelasInvalidas, kv::closing::kItemNaoEncontrado}));
    EXPECT_TRUE(linhas().empty());

    janelas.datas.enqueue(QDate(2026, 4, 20));
    EXPECT_EQ(p.escolher_plano("3"), Proximo::Fim);
    // With 20 April chosen, the next instalment falls a month later.
    EXPECT_EQ(linhas().at(1).venc, QDate(2026, 5, 20));
}

TEST_P(Pagamento, InstalmentsNeedARealCustomer)
{
    auto& p = abrir(100.0);
    // The walk-in consumer cannot take account lines. The sale-data window opens, and left without
    // a customer, the line is refused.
    EXPECT_EQ(paga('R', 100.0), Proximo::Pagamento);
    EXPECT_EQ(janelas.aberturasDadosVenda, 1);
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kClienteNaoDefinido});

    janelas.clienteDosDados = 2;
    EXPECT_EQ(paga('R', 100.0), Proximo::Parcelamento);
    EXPECT_EQ(p.cliente().codigo, 2);
}

TEST_P(Pagamento, InstalmentDueDatesChangeOnlyForAccountLinesAndNotBackwards)
{
    venda.Venda_Codigo_Cliente = "2";
    auto& p = abrir(100.0);
    paga('D', 10.0);
    paga('R', 90.0);
    p.escolher_plano("2");
    const auto ids = local().query("select rowid from venda1 order by rowid");
    // The first line is cash, which has no due date to change.
    p.novo_vencimento(ids.at(0).to_int64("rowid"));
    janelas.datas.enqueue(QDate(2026, 3, 9));
    p.novo_vencimento(ids.at(1).to_int64("rowid"));
    janelas.datas.enqueue(QDate(2026, 3, 25));
    p.novo_vencimento(ids.at(1).to_int64("rowid"));
    // 9 March is refused with kVencimentoInvalido and 25 March is accepted.
    EXPECT_EQ(alerts.texts(), (QStringList{kv::closing::kSemVencimento, kv::closing::kVencimentoInvalido}));
    EXPECT_EQ(linhas().at(1).venc, QDate(2026, 3, 25));
}

TEST_P(Pagamento, ReturnCreditAboveTheTotalBecomesAVoucher)
{
    kv::sale::ArgumentosPagamento args;
    args.valor_devolucao = 50.0;
    // The return credit is written as a TROCA line when the screen opens. 50.00 on a 40.00 sale
    // leaves 10.00 offered as a voucher, not as change.
    auto& p = abrir(40.0, args);
    const auto l = linhas();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].forma, "TROCA");
    EXPECT_EQ(l[0].evento, 99);
    EXPECT_TRUE(p.campos().cbvale);
    EXPECT_EQ(p.campos().edtvlvale, 10.0);
    EXPECT_EQ(p.campos().edttroco, 0.0);
    // Opened again on the same working tables, the credit is not added twice.
    abrir(40.0, args);
    // Reopening finds the TROCA line already present and does not add it again.
    EXPECT_EQ(linhas().size(), 1u);
}

TEST_P(Pagamento, AgreementLinesOnlyForSalesAndForARealCustomer)
{
    kv::sale::ArgumentosPagamento args;
    args.tipo_operacao = kv::sale::tipo_operacao::RecebimentoTitulos;
    abrir(30.0, args);
    paga('V', 30.0);
    // The agreement form is refused for a title receipt.
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kFormaNaoApropriada});

    alerts.clear();
    abrir(30.0);
    paga('V', 30.0);
    // For a sale, the consumer is refused until the sale-data window names customer 2.
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kClienteNaoDefinido});
    janelas.clienteDosDados = 2;
    EXPECT_EQ(paga('V', 30.0), Proximo::Fim);
    EXPECT_EQ(linhas().at(0).evento, 7);
}

TEST_P(Pagamento, F12ChecksStockThenAgreementDiscountThenCreditThenPayment)
{
    configuracao.senhaSemEstoque = true;
    // ARROZ needs 5 with 2 in stock. TITULO 77 (tipo 1) and the returned FEIJAO are listed only to
    // show they are not checked.
    local().exec("insert into venda (codigo,ref,descricao,qtde,estoque,tipo,devolucao) values "
                 "(5,'A1','ARROZ',5,2,0,false),(77,'T77','TITULO 77',1,0,1,false),(6,'B2','FEIJAO',3,0,2,true)");
    venda.Venda_Codigo_Cliente = "2";
    auto& p = abrir(200.0);
    supervisor_autoriza();
    janelas.liquidoDescontos = 190.0;
    // The discount brings 200 to 190, shown as 10.00 of rounding. The agreement line then takes
    // 150.
    p.descontos();
    EXPECT_EQ(p.campos().edtvlarredondamento, 10.0);
    paga('V', 150.0);

    alerts.answer({false});
    // First check: the stock question is answered no, so F12 stops. The detail lists the short
    // item's reference padded before its description.
    EXPECT_EQ(p.finalizar(), ResultadoFinal::Recusada);
    ASSERT_EQ(alerts.texts().size(), 1);
    EXPECT_TRUE(alerts.texts()[0].startsWith(kv::closing::kFaltaEstoque));
    const QString faltas = alerts.events().last().second;
    EXPECT_TRUE(faltas.contains("A1              ARROZ"));
    // Titles and returned goods take nothing from stock.
    EXPECT_FALSE(faltas.contains("T77"));
    EXPECT_FALSE(faltas.contains("B2"));

    alerts.clear();
    alerts.answer({true});
    supervisor_autoriza();
    // Stock is released, but a discount together with an agreement line is refused.
    EXPECT_EQ(p.finalizar(), ResultadoFinal::Recusada);
    EXPECT_EQ(alerts.texts().last(), kv::closing::kDescontoComConvenio);

    supervisor_autoriza();
    janelas.liquidoDescontos = 200.0;
    // The discount is undone to 200, so the agreement check passes.
    p.descontos();
    EXPECT_EQ(p.campos().edtvlarredondamento, 0.0);
    alerts.clear();
    alerts.answer({true, false});
    supervisor_autoriza();
    EXPECT_EQ(p.finalizar(), ResultadoFinal::Recusada);
    // Customer 2's limit is 100 and the agreement line is 150, so it is exceeded by 50.00.
    // Answering no stops the sale.
    EXPECT_EQ(alerts.texts().mid(1), (QStringList{"O limite de crédito será excedido em R$ 50,00. Liberar ?!",
                                                  kv::closing::kVendaNaoAutorizada}));

    alerts.clear();
    alerts.answer({true, true});
    supervisor_autoriza();
    supervisor_autoriza();
    EXPECT_EQ(p.finalizar(), ResultadoFinal::Recusada);
    // With stock and credit both released, 50.00 is still unpaid, so the closing is not called.
    EXPECT_EQ(alerts.texts().last(), kv::closing::kFaltaPagamento);
    EXPECT_FALSE(fechado);

    paga('D', 50.0);
    alerts.answer({true, true});
    supervisor_autoriza();
    supervisor_autoriza();
    // Paying the 50.00 in cash passes every check. The closing is told to join the discounts.
    EXPECT_EQ(p.finalizar(), ResultadoFinal::Fechada);
    EXPECT_TRUE(fechado->junta_descontos);
}

TEST_P(Pagamento, BlockedCustomerAsksReleaseOfTheWholeAccountAmount)
{
    db().exec("insert into cr (nro,codigo,valor,baixado,anulado) values (1,3,20,false,false)");
    venda.Venda_Codigo_Cliente = "3";
    auto& p = abrir(60.0);
    paga('V', 60.0);
    alerts.answer({false});
    EXPECT_EQ(p.finalizar(), ResultadoFinal::Recusada);
    // A blocked customer is asked about the whole account amount, 20 already open plus 60 now, not
    // the excess over the 500 limit.
    EXPECT_EQ(alerts.texts(), (QStringList{"O limite de crédito será excedido em R$ 80,00. Liberar ?!",
                                           kv::closing::kVendaNaoAutorizada}));
}

TEST_P(Pagamento, DiscountsNeedTheAccessAndNeverMakeTheTotalNegative)
{
    kv::sale::ArgumentosPagamento args;
    args.tipo_operacao = kv::sale::tipo_operacao::RecebimentoTitulos;
    abrir(100.0, args).descontos();
    // A title receipt gives no discount window at all.
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kSemDesconto});

    alerts.clear();
    auto& p = abrir(100.0);
    ninguem_autoriza();
    // A cancelled password window opens no discount.
    EXPECT_EQ(p.descontos(), Proximo::Nada);
    EXPECT_EQ(alerts.texts().last(), kv::closing::kNaoAutorizado);

    supervisor_autoriza();
    janelas.liquidoDescontos = -5.0;
    p.descontos();
    EXPECT_EQ(alerts.texts().last(), kv::closing::kTotalAPagarNegativo);
    // A net of −5 is refused and the total stays 100.
    EXPECT_EQ(p.campos().edtvltotal, 100.0);

    supervisor_autoriza();
    janelas.liquidoDescontos = 90.0;
    EXPECT_EQ(p.descontos(), Proximo::Pagamento);
    EXPECT_EQ(p.campos().edtdesconto, 10.0);
    // A net of 90 is a discount of 10, which leaves 90 due.
    EXPECT_EQ(p.campos().edtpgto, 90.0);

    kv::sale::ArgumentosPagamento porConta;
    porConta.tipo_operacao = kv::sale::tipo_operacao::PagamentoPorConta;
    auto& q = abrir(0.0, porConta);
    // An on-account payment opened with zero asks for its total. A negative total keeps it there,
    // while 35 moves on to payment.
    EXPECT_EQ(proximoAtivacao, Proximo::Total);
    EXPECT_EQ(q.sair_total(-1.0), Proximo::Total);
    EXPECT_EQ(q.sair_total(35.0), Proximo::Pagamento);
    EXPECT_EQ(q.campos().edtpgto, 35.0);
}

TEST_P(Pagamento, EscEmptiesThePaymentLinesAndKeepsTheItems)
{
    local().exec("insert into venda (codigo,ref,qtde,estoque,tipo) values (5,'A1',1,9,0)");
    auto& p = abrir(30.0);
    paga('D', 10.0);
    EXPECT_TRUE(p.desistir());
    // Esc removes the payment lines but leaves the item lines in venda.
    EXPECT_TRUE(linhas().empty());
    EXPECT_EQ(local().scalar("select count(*) from venda").toInt(), 1);

    // A card already charged keeps its record until it is reversed.
    local().exec("insert into venda1 (forma,evento,valor,nsu) values ('CARTAO DEBITO',2,30,'000123')");
    // A card line with an nsu stays, and desistir reports that the screen cannot be left.
    EXPECT_FALSE(p.desistir());
    EXPECT_EQ(linhas().size(), 1u);
}

TEST_P(Pagamento, EscReversesChargedLinesOnTheOperatorsWordAndKeepsThoseItCouldNotReverse)
{
    bool reverte = false;
    int estornos = 0;
    ganchos.estornar_eletronicos = [&] {
        ++estornos;
        // When the reversal succeeds, the hook clears the charge identifiers, so the next Esc
        // finds nothing charged.
        if (reverte)
            local().exec("update venda1 set nsu=null,e2e=null");
        return reverte;
    };
    auto& p = abrir(60.0);
    local().exec("insert into venda1 (forma,evento,valor,nsu,e2e) values ('PIX',9,30,'TX1','E2E1')");
    alerts.answer({false});
    EXPECT_FALSE(p.desistir());
    // For PIX, the operator's no leaves the charge in place without calling the reversal.
    EXPECT_EQ(alerts.texts().last(), kv::closing::kCancelarPixEfetuados);
    EXPECT_EQ(estornos, 0);

    local().exec("insert into venda1 (forma,evento,valor,nsu) values ('CARTAO DEBITO',2,30,'000123')");
    alerts.answer({true});
    EXPECT_FALSE(p.desistir());
    EXPECT_EQ(alerts.texts().last(), kv::closing::kCancelarTefEfetuados);
    EXPECT_EQ(estornos, 1);
    // The operator accepted, but the reversal failed, so both lines are kept and the screen stays.
    EXPECT_EQ(linhas().size(), 2u);

    reverte = true;
    alerts.answer({true});
    EXPECT_TRUE(p.desistir());
    EXPECT_EQ(estornos, 2);
    EXPECT_TRUE(linhas().empty());
}

TEST_P(Pagamento, PreSaleAndQuoteGoThroughTheirHooks)
{
    int preVendas = 0;
    int orcamentos = 0;
    ganchos.pre_venda = [&](const kv::closing::GuardaDoPagamento&) { return ++preVendas > 0; };
    ganchos.orcamento = [&](const kv::closing::GuardaDoPagamento&) { return ++orcamentos > 0; };
    configuracao.prevenda = true;
    kv::sale::ArgumentosPagamento args;
    args.identificacao = "MESA 4";
    auto& p = abrir(60.0, args);
    EXPECT_TRUE(p.lancar_pre_venda());
    EXPECT_EQ(p.pre_venda(), ResultadoFinal::PreVenda);
    EXPECT_EQ(preVendas, 1);

    // With payments, F11 stores them with the pre-sale through F12's checks.
    paga('V', 60.0);
    // The first account line above met the consumer and was refused. The sale-data window now
    // names customer 3, who is blocked.
    janelas.clienteDosDados = 3;  // blocked: the account line needs a release
    paga('V', 60.0);
    alerts.answer({false});
    // F11 with payments runs F12's checks. Refusing the blocked customer's release stops the
    // pre-sale, so its hook is not called again and nothing is closed.
    EXPECT_EQ(p.pre_venda(), ResultadoFinal::Recusada);
    EXPECT_EQ(alerts.texts().last(), kv::closing::kOperacaoNaoAutorizada);
    EXPECT_EQ(preVendas, 1);
    EXPECT_FALSE(fechado);

    EXPECT_EQ(p.orcamento(), ResultadoFinal::PreVenda);
    EXPECT_EQ(orcamentos, 1);
}

TEST_P(Pagamento, CustomerTypedTakesItsServiceAndRepresentative)
{
    db().exec("insert into servicos (codigo,descricao,valor) values (4,'TAXA DE ENTREGA',8.5)");
    db().exec("update cliente set servico_codigo=4,servico_cobrar_taxa=true,codigo_representante=9,"
              "cnpj='52998224725',dtnascim='1980-07-01' where codigo=2");
    local().exec("update path set alerta_aniver=5");
    auto& p = abrir(50.0);
    // No customer matches "77", so the screen stays on the customer field.
    EXPECT_EQ(p.cliente_digitado("77"), Proximo::Cliente);
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kClienteNaoEncontrado});
    // The typed document finds customer 2 and moves on to the seller field. The birthday window
    // opens, because path sets alerta_aniver.
    EXPECT_EQ(p.cliente_digitado("52998224725"), Proximo::Vendedor);
    EXPECT_EQ(janelas.aniversarios, QStringList{"Alerta de Aniversário Sempre!"});
    EXPECT_EQ(venda.Venda_Codigo_Cliente, "2");
    EXPECT_EQ(venda.terminal_valor_servico, 8.5);
    // The customer's service charge of 8.50 is added: 50.00 + 8.50 = 58.50. Its representative,
    // code 9, becomes the seller.
    EXPECT_EQ(p.campos().edtvltotal, 58.5);
    EXPECT_EQ(p.vendedor().nome, "SUPERVISOR");
    EXPECT_EQ(p.vendedor_digitado("7"), Proximo::Pagamento);
    EXPECT_EQ(p.vendedor().nome, "ANA");
}

TEST_P(Pagamento, AFailedClosingSaysWhyAndKeepsTheLines)
{
    resultadoFechamento = fechamento_com(false, "Falha ao gravar a venda !", "disk I/O error");
    auto& p = abrir(20.0);
    paga('D', 20.0);
    // The closing's refusal is shown and the lines stay, so F12 can be pressed again.
    EXPECT_EQ(p.finalizar(), ResultadoFinal::Recusada);
    ASSERT_EQ(alerts.events().size(), 2);
    // The last alert carries the screen message as its text and the engine message as its second
    // part.
    EXPECT_EQ(alerts.events().last().text, "Falha ao gravar a venda !");
    EXPECT_EQ(alerts.events().last().second, "disk I/O error");
    EXPECT_EQ(linhas().size(), 1u);
}

TEST_P(Pagamento, TitlesFollowTheOperation)
{
    // The title is chosen by the operation type code: 0 for a sale, 9 for a title receipt with
    // settlement.
    EXPECT_EQ(kv::closing::titulo_operacao(0), "Encerramento de venda");
    EXPECT_EQ(kv::closing::titulo_operacao(9), "Recebimento de um título - Quitação");
}

KV_BOTH_ENGINES(Pagamento);

} // namespace
