// The sale screen's commands from the keyboard: finishing, clearing,
// deleting and editing lines, repeating the last sale, the customer, and the
// keys and buttons whose windows the terminal does not have yet.

#include "tests/app/venda_na_tela.h"

#include "app/princ/comandos_venda.h"
#include "closing/linha_servico.h"
#include "core/check_digits.h"
#include "sale/finalizacao_venda.h"
#include "sale/remocao_itens.h"
#include "sale/venda_em_curso.h"
#include "ui/funcao_indisponivel.h"

#include "app/princ/frmprinc.h"

#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace kv::app::test {
namespace {

class ComandosNaTelaTest : public VendaNaTelaTest {
protected:
    // The sale grid, found by its object name in the sale screen.
    QTableView* grade() const { return tela->findChild<QTableView*>(QStringLiteral("dbgridprod")); }

    // Esc in the item line moves to the grid; there, on line `linha`.
    void foca_grade(int linha = 0)
    {
        // Esc is sent only when the grid lacks the focus, so calling this twice in a row never
        // presses Esc inside the grid.
        if (foco() != grade())
            tecla(Qt::Key_Escape);
        ASSERT_EQ(foco(), grade());
        grade()->selectRow(linha);
    }

    // Counts the shop's pdv2 rows, where cleared and deleted lines are recorded.
    int pdv2() { return dados.shared().scalar(QStringLiteral("select count(*) from pdv2")).toInt(); }

    void vende_duas()
    {
        // Sells two different barcoded products, so the grid holds exactly two lines.
        vende(produto_com_barra(0).toString("barra"));
        vende(produto_com_barra(1).toString("barra"));
        ASSERT_EQ(linhas().size(), 2u);
    }
};

TEST_F(ComandosNaTelaTest, FinishingAnEmptySaleSaysSo)
{
    abrir();
    // F5 finishes the sale. With no lines, it only warns and opens no payment window.
    tecla(Qt::Key_F5);
    EXPECT_EQ(alerts.texts(), QStringList{sale::kVendaVazia});
    EXPECT_TRUE(janelas.pagamentos.isEmpty());
}

TEST_F(ComandosNaTelaTest, FinishingOpensThePaymentScreenForTheNetShown)
{
    add_produto(QStringLiteral("DEZ"), 10.0, 10);
    abrir();
    // Three of DEZ at 10 each make 30. The value typed after three Enters leaves 29,00 shown.
    digitar(QStringLiteral("3*DEZ"));
    enter(3);
    digitar(QStringLiteral("3,33"));
    enter();
    ASSERT_EQ(texto("edtpgto"), QStringLiteral("29,00"));

    // F5 must pass 30 as the operation value, with the discount and return taking it down to the
    // 29 shown.
    tecla(Qt::Key_F5);

    ASSERT_EQ(janelas.pagamentos.size(), 1);
    const sale::ArgumentosPagamento& a = janelas.pagamentos[0];
    EXPECT_EQ(a.tipo_operacao, sale::tipo_operacao::Venda);
    EXPECT_DOUBLE_EQ(a.valor_operacao, 30.0);
    EXPECT_DOUBLE_EQ(a.valor_operacao - a.valor_desconto - a.valor_devolucao, 29.0);
    EXPECT_EQ(linhas().size(), 1u) << "the sale stays when the payment screen was left";
}

TEST_F(ComandosNaTelaTest, BelowMinimumNeedsTheOperatorsWord)
{
    abrir();
    digitar(produto_com_barra(0).toString("barra"));
    enter(3);
    // The value 50 typed after three Enters puts the line below its minimum, as the F5 alerts
    // show. Answering no cancels the sale and opens no payment; answering yes lets it through.
    digitar(QStringLiteral("50"));
    enter();
    ASSERT_EQ(linhas().size(), 1u);

    alerts.answer({false});
    tecla(Qt::Key_F5);
    EXPECT_EQ(alerts.texts(), (QStringList{sale::kAbaixoDoMinimo, sale::kVendaNaoRealizada}));
    EXPECT_TRUE(janelas.pagamentos.isEmpty());

    alerts.answer({true});
    tecla(Qt::Key_F5);
    EXPECT_EQ(janelas.pagamentos.size(), 1);
}

TEST_F(ComandosNaTelaTest, AfterASaleThePanelTellsOfNfceInContingencyAndAClickTreatsThem)
{
    abrir();
    auto* painel = tela->findChild<QPushButton*>(QStringLiteral("pncontingencia"));
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(painel->text(), kAvisoContingencia);
    // The panel starts with its notice text. After a sale it hides while there is no contingency
    // NFC-e, and shows when the payment window reports two. A click opens the processing window
    // and hides it again.
    janelas.pagamentoFecha = true;
    vende(produto_com_barra(0).toString("barra"));
    tecla(Qt::Key_F5);
    EXPECT_FALSE(painel->isVisible());

    janelas.contingencias = 2;
    vende(produto_com_barra(0).toString("barra"));
    tecla(Qt::Key_F5);
    EXPECT_TRUE(painel->isVisible());
    painel->click();
    EXPECT_EQ(janelas.abertas.last(), QStringLiteral("processarNfce"));
    EXPECT_FALSE(painel->isVisible());
}

TEST_F(ComandosNaTelaTest, BelowMinimumIsNotWatchedWhereTheTerminalSaysSo)
{
    // With this setting, the same below-minimum line passes F5 without any question.
    ajusta(QStringLiteral("KV_Nao_Controlar_Limite_vl_minimo"), true);
    abrir();
    digitar(produto_com_barra(0).toString("barra"));
    enter(3);
    digitar(QStringLiteral("50"));
    enter();
    tecla(Qt::Key_F5);
    EXPECT_TRUE(alerts.texts().isEmpty());
    EXPECT_EQ(janelas.pagamentos.size(), 1);
}

TEST_F(ComandosNaTelaTest, OnlyReturnedGoodsOpenTheReturns)
{
    // A working line with devolucao true and tipo 2 gives a negative total of -8,00 on red. F5
    // then says the function is unavailable instead of opening a window, and the line stays.
    dados.local().exec(QStringLiteral("insert into venda (codigo, qtde, valor, liquido, bruto, devolucao, tipo) "
                                      "values (7, 1, 8, 8, 8, ?, 2)"),
                       {true});
    abrir();
    EXPECT_EQ(texto("edtpgto"), QStringLiteral("-8,00"));
    EXPECT_TRUE(campo("edtpgto")->styleSheet().contains(QStringLiteral("background: red")));
    EXPECT_EQ(grade()->model()->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    tecla(Qt::Key_F5);
    EXPECT_TRUE(janelas.abertas.isEmpty());
    EXPECT_EQ(alerts.texts(), QStringList{kFuncaoIndisponivel}) << "the returns window is still to come";
    EXPECT_EQ(linhas().size(), 1u);
}

TEST_F(ComandosNaTelaTest, TeleDeliveryWithoutACustomerAsksForOne)
{
    abrir();
    vende(produto_com_barra(0).toString("barra"));
    // btentrega turns tele-delivery on and shows its panel. F5 with no customer warns and opens
    // the customer search.
    tela->findChild<QToolButton*>(QStringLiteral("btentrega"))->click();
    EXPECT_TRUE(tela->findChild<QFrame*>(QStringLiteral("pntele"))->isVisible());
    tecla(Qt::Key_F5);
    EXPECT_EQ(alerts.texts(), QStringList{sale::kTeleEntregaSemCliente});
    EXPECT_EQ(janelas.abertas, QStringList{QStringLiteral("buscaCliente")});
}

TEST_F(ComandosNaTelaTest, PayingForTheCustomerOffersWhatHeOwesOnAccount)
{
    abrir();
    auto* pagar = tela->findChild<QToolButton*>(QStringLiteral("btpagarcliente"));
    ASSERT_NE(pagar, nullptr);
    // Without a selected customer, the button only warns.
    pagar->click();
    EXPECT_EQ(alerts.texts(), QStringList{QStringLiteral("Operação não permitida sem seleção do cliente e valor pendente !")});
    EXPECT_TRUE(janelas.pagamentos.isEmpty());

    // An open title of 45.5 for customer 2, due in ten days. Selecting customer 2 with F2 then
    // lets the button open the payment window as a payment on account of that amount.
    dados.shared().exec(QStringLiteral("insert into cr (codigo, nome, valor, vencimento, baixado, anulado) values "
                                       "(2, 'ANA', 45.5, ?, false, false)"),
                        {clock.today().addDays(10)});
    digitar(QStringLiteral("2"));
    tecla(Qt::Key_F2);
    ASSERT_FALSE(texto("edtnomecliente").isEmpty());
    alerts.clear();
    pagar->click();
    ASSERT_EQ(janelas.pagamentos.size(), 1);
    EXPECT_EQ(janelas.pagamentos[0].tipo_operacao, sale::tipo_operacao::PagamentoPorConta);
    EXPECT_EQ(janelas.pagamentos[0].alvo.cliente_titulos, 2);
    EXPECT_DOUBLE_EQ(janelas.pagamentos[0].valor_operacao, 45.5);
}

TEST_F(ComandosNaTelaTest, ClearingAuditsEveryLineAndForgetsTheSale)
{
    abrir();
    vende_duas();
    digitar(QStringLiteral("38471290588"));
    tecla(Qt::Key_F2);
    ASSERT_FALSE(texto("edtnomecliente").isEmpty());

    // Ctrl+L asks first, and declining keeps both lines.
    alerts.answer({false});
    tecla(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(linhas().size(), 2u);

    alerts.answer({true});
    // Accepting clears the lines and writes one pdv2 row per line under the current shift's
    // number. It also drops the customer, zeroes the total and logs the restart.
    tecla(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(alerts.texts(), QStringList(2, kPerguntaLimparVenda));
    EXPECT_TRUE(linhas().empty());
    EXPECT_EQ(pdv2(), 2);
    EXPECT_EQ(dados.shared().scalar(QStringLiteral("select min(numero) from pdv2")).toInt(), ativacao.turno().turno_numero);
    EXPECT_EQ(texto("edtnomecliente"), QString());
    EXPECT_EQ(texto("edtpgto"), QStringLiteral("0,00"));
    EXPECT_TRUE(linhas_do_log(shop.terminal()).last().contains(sale::kLogVendaReiniciada));
}

TEST_F(ComandosNaTelaTest, DeletingALineAuditsIt)
{
    abrir();
    vende_duas();
    // Selects the second line. Delete asks, and on yes removes it, leaving the first product and
    // one pdv2 row for the second.
    foca_grade(1);
    alerts.answer({true});
    tecla(Qt::Key_Delete);
    EXPECT_EQ(alerts.texts(), QStringList{kPerguntaApagarItem});
    const data::Rows v = linhas();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].toInt("codigo"), produto_com_barra(0).toInt("codigo"));
    EXPECT_EQ(pdv2(), 1);
    EXPECT_EQ(dados.shared().scalar(QStringLiteral("select codigo from pdv2")).toInt(), produto_com_barra(1).toInt("codigo"));
}

TEST_F(ComandosNaTelaTest, EnterInTheGridEditsProductLinesOnly)
{
    // A tipo 1 line with a receipt description, not a product line. Enter on it in the grid warns,
    // while Enter on the sold product's line moves to the quantity field and edits it.
    dados.local().exec(QStringLiteral("insert into venda (codigo, descricao, qtde, valor, liquido, bruto, tipo) "
                                      "values (40, 'RECTO. 123', 1, 12.5, 12.5, 12.5, 1)"));
    abrir();
    vende(produto_com_barra(0).toString("barra"));
    foca_grade(0);
    tecla(Qt::Key_Return);
    EXPECT_EQ(alerts.texts(), QStringList{sale::kItemNaoAlteravel});

    foca_grade(1);
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), campo("edtqtde"));
    digitar(QStringLiteral("5"));
    enter(3);
    const data::Rows v = linhas();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_DOUBLE_EQ(v[1].toDouble("qtde"), 5.0);
}

TEST_F(ComandosNaTelaTest, RepeatsTheLastSaleOfTheIdentification)
{
    const data::Row produto = produto_com_barra(0);
    data::Connection& loja = dados.shared();
    // A recorded sale 900 for ANA, identified as IXU-4455 in cupom9, with 2 units at 10. Typing
    // the identification, then Esc and F12, copies its items and customer into the new sale.
    loja.exec(QStringLiteral("insert into cupom (numero, codigo, nome_cliente, vendedor, atendente) values (900, 2, 'ANA', 1, 1)"));
    loja.exec(QStringLiteral("insert into cupom9 (numero, id1) values (900, 'IXU-4455')"));
    loja.exec(QStringLiteral("insert into cupom1 (numero, codigo, qtde, valor, desconto) values (900, ?, 2, 10, 0)"),
              {produto.toInt("codigo")});
    abrir();
    digitar(QStringLiteral("IXU-4455"));
    tecla(Qt::Key_Escape);
    tecla(Qt::Key_F12);
    const data::Rows v = linhas();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].toInt("codigo"), produto.toInt("codigo"));
    EXPECT_DOUBLE_EQ(v[0].toDouble("qtde"), 2.0);
    EXPECT_EQ(texto("edtpgto"), QStringLiteral("20,00"));
    EXPECT_EQ(texto("edtnomecliente"), QStringLiteral("ANA"));
}

TEST_F(ComandosNaTelaTest, CustomerByCpfDigitsWithTheBirthdayNotice)
{
    // With alerta_aniver set to 5, F2 on the bare CPF digits finds the customer, opens one
    // birthday notice and clears the code field.
    ajusta(QStringLiteral("alerta_aniver"), 5);
    abrir();
    digitar(QStringLiteral("38471290588"));  // stored as 384.712.905-88
    tecla(Qt::Key_F2);
    EXPECT_EQ(texto("edtnomecliente"), QStringLiteral("ANA PAULA FERREIRA"));
    EXPECT_EQ(texto("edtref"), QString());
    ASSERT_EQ(janelas.aniversarios.size(), 1);
    EXPECT_EQ(janelas.aniversarios[0].nome, QStringLiteral("ANA PAULA FERREIRA"));

    // An unknown CPF warns and leaves the previous customer in place.
    digitar(QStringLiteral("99999999999"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(alerts.texts(), QStringList{sale::kClienteNaoEncontrado});
    EXPECT_EQ(texto("edtnomecliente"), QStringLiteral("ANA PAULA FERREIRA"));

    // An empty field opens the search window.
    janelas.clienteDaBusca.reset();
    campo("edtref")->clear();
    tecla(Qt::Key_F2);
    EXPECT_TRUE(janelas.abertas.contains(QStringLiteral("buscaCliente")));
}

TEST_F(ComandosNaTelaTest, KeysOfWindowsStillToComeSaySoAndChangeNothing)
{
    enum class Onde { Codigo, Campo, Grade };
    struct Caso {
        const char* funcao;
        Onde onde;
        Qt::Key tecla;
    };
    // Each case names a function, where the focus is when its key is pressed, and the key. F3 and
    // F8 are pressed in the code field; F3 and PageDown in the quantity field after a product was
    // entered.
    const Caso casos[] = {
        {"drawer", Onde::Codigo, Qt::Key_F3},
        {"weighing", Onde::Codigo, Qt::Key_F8},
        {"weighing with a checkout scale", Onde::Campo, Qt::Key_F3},
        {"financial record", Onde::Campo, Qt::Key_PageDown},
    };
    // A checkout scale model is set, so F3 in the quantity field reaches scale weighing rather
    // than the no-scale warning of the next test.
    ajusta(QStringLiteral("Balanca_Checkout_modelo"), 1);
    abrir();
    vende(produto_com_barra(0).toString("barra"));
    const QString barra = produto_com_barra(1).toString("barra");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.funcao);
        // Each case starts from an empty item: Insert in the grid clears it
        // and goes back to the code.
        foca_grade();
        tecla(Qt::Key_Insert);
        ASSERT_EQ(foco(), campo("edtref"));
        // Field cases enter the second product's barcode, so the focus lands on its quantity.
        if (caso.onde == Onde::Campo) {
            digitar(barra);
            enter();
            ASSERT_EQ(foco(), campo("edtqtde"));
        } else if (caso.onde == Onde::Grade) {
            foca_grade();
        }
        // Total and focus are taken before the key so the case can show nothing changed: one
        // unavailable alert, one beep, the same focus, still one line and the same total.
        const QString total = texto("edtpgto");
        QWidget* antes = foco();
        alerts.clear();
        tecla(caso.tecla);
        EXPECT_EQ(alerts.texts(), QStringList{kFuncaoIndisponivel});
        EXPECT_EQ(alerts.beeps(), 1);
        EXPECT_EQ(foco(), antes) << "the operator stays where he was";
        EXPECT_EQ(linhas().size(), 1u);
        EXPECT_EQ(texto("edtpgto"), total);
    }
    EXPECT_TRUE(janelas.abertas.isEmpty());
}

TEST_F(ComandosNaTelaTest, F3InAFieldWithoutACheckoutScaleSaysSoAndF4ThereDoesNothing)
{
    abrir();
    digitar(produto_com_barra(0).toString("barra"));
    enter();
    ASSERT_EQ(foco(), campo("edtqtde"));
    // Without a scale model, F4 in the quantity field shows nothing, while F3 says there is no
    // scale.
    tecla(Qt::Key_F4);
    EXPECT_TRUE(alerts.texts().isEmpty());
    tecla(Qt::Key_F3);
    EXPECT_EQ(alerts.texts(), QStringList{kSemBalanca});
}

TEST_F(ComandosNaTelaTest, ButtonsOfWindowsStillToComeAreDisabledAndSaySo)
{
    abrir();
    // The first list must be disabled with the coming-soon tooltip; the second list must be
    // enabled and without it.
    for (const char* nome : {"btgaveta", "btbalanca", "btconvenio", "bttroca", "btn_devolver_para_fornecedor", "btmenuvenda", "bthistorico",
                             "bthistprodcli", "btetiquetas"}) {
        SCOPED_TRACE(nome);
        auto* botao = tela->findChild<QToolButton*>(QLatin1String(nome));
        ASSERT_NE(botao, nullptr);
        EXPECT_FALSE(botao->isEnabled());
        EXPECT_TRUE(botao->toolTip().contains(kDisponivelEmBreve)) << botao->toolTip().toStdString();
    }
    for (const char* nome : {"btvista", "btlimpar", "btbuscafunc", "btbuscavenda", "btentrega", "btdadosvenda", "btmo",
                             "btbusca", "btcliente", "btsangria", "btutil", "btconferencia", "btorcamento", "btpre"}) {
        SCOPED_TRACE(nome);
        auto* botao = tela->findChild<QToolButton*>(QLatin1String(nome));
        ASSERT_NE(botao, nullptr);
        EXPECT_TRUE(botao->isEnabled());
        EXPECT_FALSE(botao->toolTip().contains(kDisponivelEmBreve));
    }
}

TEST_F(ComandosNaTelaTest, SangriaOpensTheCashMovementsWindow)
{
    abrir();
    tela->findChild<QToolButton*>(QStringLiteral("btsangria"))->click();
    EXPECT_EQ(janelas.abertas, QStringList{"movimentosCaixa"});
    EXPECT_TRUE(alerts.texts().isEmpty());
}

TEST_F(ComandosNaTelaTest, F11OpensTheUtilitiesWhereverTheFocusIsAndAClosedShiftEndsTheProgram)
{
    abrir();
    vende(produto_com_barra(0).toString("barra"));
    // F11 from the item line, F11 from the grid and the btutil button each open the utilities. A
    // TurnoEncerrado outcome then hides the sale screen.
    tecla(Qt::Key_F11);
    foca_grade();
    tecla(Qt::Key_F11);
    tela->findChild<QToolButton*>(QStringLiteral("btutil"))->click();
    EXPECT_EQ(janelas.abertas, (QStringList{"utilitarios", "utilitarios", "utilitarios"}));
    EXPECT_TRUE(alerts.texts().isEmpty());
    EXPECT_TRUE(tela->isVisible());

    janelas.desfecho_utilitarios = DesfechoUtilitarios::TurnoEncerrado;
    tecla(Qt::Key_F11);
    EXPECT_FALSE(tela->isVisible());
}

TEST_F(ComandosNaTelaTest, GoodsWrittenOffFromTheUtilitiesLeaveAFreshSale)
{
    abrir();
    vende_duas();
    digitar(QStringLiteral("38471290588"));
    tecla(Qt::Key_F2);
    ASSERT_FALSE(texto("edtnomecliente").isEmpty());
    ASSERT_NE(texto("edtpgto"), QStringLiteral("0,00"));

    // The utilities are scripted to empty the working sale and report ListaBaixada. The screen
    // stays, with no lines, no customer, a zero total and the focus back on the code field.
    janelas.nos_utilitarios = [this] { dados.local().exec(QStringLiteral("delete from venda")); };
    janelas.desfecho_utilitarios = DesfechoUtilitarios::ListaBaixada;
    tecla(Qt::Key_F11);
    EXPECT_TRUE(tela->isVisible());
    EXPECT_TRUE(linhas().empty());
    EXPECT_EQ(texto("edtpgto"), QStringLiteral("0,00"));
    EXPECT_EQ(texto("edtnomecliente"), QString());
    EXPECT_EQ(foco(), campo("edtref"));
}

TEST_F(ComandosNaTelaTest, PreSaleKeysOpenTheirWindowsAndAPreSaleLabelParksOrLoads)
{
    ajusta(QStringLiteral("KV_Habilitar_Range_Codigo_de_Barras"), true);
    abrir();
    // F9, F7 and F4 open, in that order, the pre-sale search, the quote search and the checking
    // window.
    tecla(Qt::Key_F9);
    tecla(Qt::Key_F7);
    tecla(Qt::Key_F4);
    EXPECT_EQ(janelas.abertas, (QStringList{"buscaPreVendas", "buscaOrcamentos", "conferencia"}));

    // On an empty sale the label loads its record; with items the sale is
    // parked under it and a new sale starts.
    janelas.abertas.clear();
    // A 12-digit body with its check digit appended, typed twice: first on an empty sale, then
    // after an item was sold.
    const QString rotulo = core::with_check_digit(QStringLiteral("520000000001"));
    digitar(rotulo);
    enter();
    vende(produto_com_barra(0).toString("barra"));
    digitar(rotulo);
    enter();
    EXPECT_EQ(janelas.abertas, (QStringList{"carregarPreVenda:" + rotulo, "guardarPreVenda:" + rotulo}));
    EXPECT_TRUE(alerts.texts().isEmpty());
    EXPECT_EQ(foco(), campo("edtref"));
}

TEST_F(ComandosNaTelaTest, DeliverySchedulingSaysSoAndTheSaleGoesOn)
{
    abrir();
    vende(produto_com_barra(0).toString("barra"));

    // With tele-delivery on and a customer, F5 says scheduling is still to
    // come and goes on to the payment.
    dados.shared().exec(QStringLiteral("update cliente set numero='10', endereco='RUA DAS FLORES', bairro='CENTRO', "
                                       "cep='01001-000', cidade='SAO PAULO', uf='SP' where cnpj='384.712.905-88'"));
    tela->findChild<QToolButton*>(QStringLiteral("btentrega"))->click();
    digitar(QStringLiteral("38471290588"));
    tecla(Qt::Key_F2);
    ASSERT_FALSE(texto("edtnomecliente").isEmpty());
    alerts.clear();
    tecla(Qt::Key_F5);
    EXPECT_EQ(alerts.texts(), QStringList{kFuncaoIndisponivel});
    EXPECT_EQ(janelas.pagamentos.size(), 1);
}

TEST_F(ComandosNaTelaTest, SaleDataAndServiceWindowsWorkOnTheSaleShown)
{
    abrir();
    // The scripted sale data window sets customer 7 and a name through VendaNaTela, and the screen
    // shows that name. The second opening, through btdadosvenda, sees the same state.
    janelas.nos_dados_venda = [](VendaNaTela venda) {
        venda.estado.Venda_Codigo_Cliente = QStringLiteral("7");
        venda.estado.nomeCliente = QStringLiteral("CLIENTE DOS DADOS");
    };
    tecla(Qt::Key_F6);
    EXPECT_EQ(texto("edtnomecliente"), QStringLiteral("CLIENTE DOS DADOS"));
    janelas.nos_dados_venda = [](VendaNaTela venda) {
        EXPECT_EQ(venda.estado.nomeCliente, QStringLiteral("CLIENTE DOS DADOS")) << "the same sale again";
    };
    tela->findChild<QToolButton*>(QStringLiteral("btdadosvenda"))->click();

    // The service window adds a 25.50 service line to the local tables. btmo then leaves one line,
    // with the total re-summed to 25,50.
    janelas.na_venda_servico = [this](VendaNaTela) {
        closing::acrescentar_servico(dados.local(), {3, QStringLiteral("INSTALACAO"), 25.5, {1, {}}, {0, {}}});
    };
    QToolButton* btmo = tela->findChild<QToolButton*>(QStringLiteral("btmo"));
    ASSERT_TRUE(btmo->isEnabled());
    btmo->click();
    EXPECT_EQ(janelas.abertas, (QStringList{"dadosVenda", "dadosVenda", "vendaServico"}));
    EXPECT_EQ(linhas().size(), 1u);
    EXPECT_EQ(texto("edtpgto"), QStringLiteral("25,50")) << "the sale re-summed with the service";
}

} // namespace
} // namespace kv::app::test
