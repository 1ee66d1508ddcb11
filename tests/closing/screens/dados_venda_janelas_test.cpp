/*
 * Drives the sale-closing dialogs through key presses and checks what they write back: the
 * sale-data window, the discount window, the consumer-document window, the delivery-address
 * editor, the service-sale window and the relation-by-identifier window. Each test builds the
 * dialog over the shared fixture's context, sale and databases, opens it, types as an operator
 * would, then checks widget texts, focus, recorded alerts and the rows or sale fields left behind.
 * Hooks on the context, such as the customer search, the address lookup and the relation printing,
 * are replaced by lambdas so the test both controls their answers and records their calls.
 */
#include "closing/screens/frmcpf.h"
#include "closing/screens/frmdadosvenda.h"
#include "closing/screens/frmdescontos.h"
#include "closing/screens/frmendentrega.h"
#include "closing/screens/frmrelid.h"
#include "closing/screens/frmvendaservico.h"
#include "closing/dados_venda.h"

#include "tests/closing/screens/janelas_fixture.h"

#include <QLabel>
#include <QTableWidget>

namespace {

using kv::test::JanelasTest;

// A walk-in recipient typed after F8 and an address typed after F3 are written into the sale even
// though confirming is refused. The recipient keeps code 0 and the sale gets no customer code.
TEST_P(JanelasTest, SaleDataWalkInRecipientKeptButACustomerIsStillAskedFor)
{
    kv::closing::Tfrmdadosvenda janela(*ctx, venda);
    open(janela);
    EXPECT_EQ(child<QLabel>(janela, "id1")->text(), "PEDIDO");
    ASSERT_EQ(QApplication::focusWidget(), child(janela, "edtcodigocli"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    type("joao d'avila");
    // The typed name is upper-cased and the apostrophe is dropped as it is typed, so "joao
    // d'avila" ends as "JOAO DAVILA".
    EXPECT_EQ(child(janela, "edtnome")->text(), "JOAO DAVILA");  // no apostrophe gets in
    key(Qt::Key_Return);
    type("11.222.333/0001-81");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    type("rua b, 5");
    // Without a customer code, accept shows kSelecioneCliente, puts focus back on the code field
    // and leaves the window open.
    janela.accept();
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kSelecioneCliente});
    EXPECT_EQ(QApplication::focusWidget(), child(janela, "edtcodigocli"));
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(venda.terminal_NFe_Destinatario.codigo, 0);
    EXPECT_EQ(venda.terminal_NFe_Destinatario.nome, "JOAO DAVILA");
    EXPECT_EQ(venda.enderecoentrega, "RUA B, 5");
    EXPECT_TRUE(venda.Venda_Codigo_Cliente.isEmpty());
}

TEST_P(JanelasTest, SaleDataAddressLookupAsksForTheTypedCepAndFillsTheRecipient)
{
    QStringList pedidos;
    // Records every lookup as "cep/uf" and returns a result only for 90035001, so the second F10
    // below gets nothing back.
    ctx->consultarEndereco = [&pedidos](QWidget*, const QString& cep, const QString& uf) {
        pedidos << cep + "/" + uf;
        std::optional<kv::sale::CadastroCliente> achado;
        if (cep != "90035001")
            return achado;
        achado.emplace();
        achado->cep = "90035001";
        achado->endereco = "Rua Ramiro Barcelos";
        achado->bairro = "Floresta";
        achado->cidade = "Porto Alegre";
        // Lower case on purpose: the window must upper-case the state when it copies the found
        // address.
        achado->uf = "rs";
        return achado;
    };
    kv::closing::Tfrmdadosvenda janela(*ctx, venda);
    open(janela);
    retype(child(janela, "edtuf"), "RS");
    retype(child(janela, "edtcep"), "90035001");
    key(Qt::Key_F10);
    // One call, carrying the CEP and state that were typed, shows that F10 reads both fields at
    // the time it is pressed.
    EXPECT_EQ(pedidos, QStringList{"90035001/RS"});
    EXPECT_EQ(child(janela, "edtendereco")->text(), "RUA RAMIRO BARCELOS");
    EXPECT_EQ(child(janela, "edtbairro")->text(), "FLORESTA");
    EXPECT_EQ(child(janela, "edtcidade")->text(), "PORTO ALEGRE");
    EXPECT_EQ(child(janela, "edtuf")->text(), "RS");
    // After a successful lookup, focus moves to the number field, the one part the lookup does not
    // fill.
    EXPECT_EQ(QApplication::focusWidget(), child(janela, "edtnumero"));

    // Nothing found (the lookup told the operator): the recipient stays.
    retype(child(janela, "edtcep"), "99999999");
    key(Qt::Key_F10);
    // When the lookup finds nothing, the recipient fields keep the previous address and focus
    // stays on the CEP so it can be corrected.
    EXPECT_EQ(pedidos.last(), "99999999/RS");
    EXPECT_EQ(child(janela, "edtendereco")->text(), "RUA RAMIRO BARCELOS");
    EXPECT_EQ(QApplication::focusWidget(), child(janela, "edtcep"));
}

TEST_P(JanelasTest, SaleDataCustomerByCodeWithAddressServiceAndSalesperson)
{
    kv::closing::Tfrmdadosvenda janela(*ctx, venda);
    open(janela);
    // An unknown code (99) raises kCadastroNaoEncontrado and clears the field, so the next typing
    // starts empty.
    type("99");
    key(Qt::Key_Return);
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kCadastroNaoEncontrado});
    EXPECT_TRUE(child(janela, "edtcodigocli")->text().isEmpty());

    type("12");
    key(Qt::Key_Return);
    EXPECT_EQ(child(janela, "edtnome")->text(), "MARIA SOUZA");
    EXPECT_EQ(QApplication::focusWidget(), child(janela, "edtnome"));
    // F7 copies customer 12's registered address into the delivery fields, with city and state
    // joined as "CANOAS RS".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_EQ(child(janela, "edtenderecoentrega")->text(), "RUA A, 10 AP 2");
    EXPECT_EQ(child(janela, "edtcidadeentrega")->text(), "CANOAS RS");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    type("4");
    key(Qt::Key_Return);
    EXPECT_EQ(child(janela, "edtdescservico")->text(), "MONTAGEM");
    EXPECT_EQ(QApplication::focusWidget(), child(janela, "edtvlservico"));
    type("40");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    // "40" becomes "40,00" only when focus leaves the field, here through F6.
    EXPECT_EQ(child(janela, "edtvlservico")->text(), "40,00");  // reformatted when left
    retype(child(janela, "edtvendedor"), "8");
    key(Qt::Key_Return);
    EXPECT_EQ(child<QLabel>(janela, "lbnomevendedor")->text(), "PEDRO");

    // After the salesperson is taken by Return, focus goes back to the service code.
    EXPECT_EQ(QApplication::focusWidget(), child(janela, "edtservico"));
    janela.accept();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    // Accepting writes the customer, the customer's document as recipient, the delivery address
    // and the service into the sale, and sets the salesperson on the operator.
    EXPECT_EQ(venda.Venda_Codigo_Cliente, "12");
    EXPECT_EQ(venda.nomeCliente, "MARIA SOUZA");
    EXPECT_EQ(venda.terminal_NFe_Destinatario.cnpj, "529.982.247-25");
    EXPECT_EQ(venda.enderecoentrega, "RUA A, 10 AP 2");
    EXPECT_EQ(venda.terminal_codigo_servico, 4);
    EXPECT_DOUBLE_EQ(venda.terminal_valor_servico, 40);
    EXPECT_EQ(operador().vendedor(), 8);
}

TEST_P(JanelasTest, SaleDataEscLeavesTheSaleAsItWas)
{
    venda.Venda_Codigo_Cliente = "12";
    kv::closing::Tfrmdadosvenda janela(*ctx, venda);
    open(janela);
    EXPECT_EQ(child(janela, "edtnome")->text(), "MARIA SOUZA");
    retype(child(janela, "edtid1"), "OBRA 9");
    key(Qt::Key_Escape);
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    // Esc throws away the identifier typed as "OBRA 9": the sale's first identifier stays empty.
    EXPECT_TRUE(venda.Venda_ID[0].isEmpty());
}

// The customer search writes the sale's customer before the window is
// confirmed: leaving by Esc takes it back.
TEST_P(JanelasTest, SaleDataCustomerSearchedThenEscKeepsTheSalesCustomer)
{
    // Replaces the customer search so that it always answers customer 12.
    ctx->buscarCliente = [](QWidget*, int) { return std::optional<int>(12); };
    in_the_next_window([](QWidget* janela) {
        auto* codigo = janela->findChild<QLineEdit*>("edtcodigocli");
        codigo->setFocus();
        codigo->clear();
        // Return on an empty code field opens the search rather than a lookup.
        QTest::keyClick(codigo, Qt::Key_Return);  // empty: the search
        EXPECT_EQ(janela->findChild<QLineEdit*>("edtnome")->text(), "MARIA SOUZA");
        QTest::keyClick(codigo, Qt::Key_Escape);
    });
    // editar returns false on Esc and undoes the customer that the search had already written into
    // the sale.
    EXPECT_FALSE(kv::closing::Tfrmdadosvenda::editar(nullptr, *ctx, venda));
    EXPECT_TRUE(venda.Venda_Codigo_Cliente.isEmpty());
    EXPECT_TRUE(venda.nomeCliente.isEmpty());
}

TEST_P(JanelasTest, RaisingTheNetFrom100To110AddsTenToTheCurrentItem)
{
    // A single item whose value, net, settled and gross amounts are all 100.
    insertRow(local(), "venda", {{"codigo", 1}, {"qtde", 1}, {"valor", 100}, {"liquido", 100}, {"liquidou", 100},
                                 {"bruto", 100}});
    // Built over the local database with a total of 100 and a net of 100.
    kv::closing::Tfrmdescontos janela(local(), alerts, 0, {100, 0, 0, 100}, 100);
    open(janela);
    EXPECT_EQ(child(janela, "edtliquido")->text(), "100,00");
    // Two Returns move past the first fields onto the net field, where 110 is typed.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type("110");
    key(Qt::Key_Return);
    ASSERT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(janela.confirmado()->liquido, 110);
    // The extra 10 of net is added to the one item, so its value, net and gross all become 110.
    EXPECT_EQ(count(local(), "select count(*) from venda where valor=110 and liquido=110 and bruto=110"), 1);
}

TEST_P(JanelasTest, DiscountByPercentageTouchesNoItem)
{
    insertRow(local(), "venda", {{"codigo", 1}, {"valor", 80}});
    // A total of 80: 10 % typed as the percentage gives 8,00 off and a net of 72,00.
    kv::closing::Tfrmdescontos janela(local(), alerts, 0, {80, 0, 0, 80}, 80);
    open(janela);
    type("10");
    key(Qt::Key_Return);
    EXPECT_EQ(child(janela, "edtvalor")->text(), "8,00");
    EXPECT_EQ(child(janela, "edtliquido")->text(), "72,00");
    janela.accept();
    EXPECT_DOUBLE_EQ(janela.confirmado()->valor, 8);
    EXPECT_DOUBLE_EQ(janela.confirmado()->percentual, 10);
    // A percentage discount is only returned through confirmado(), so the item's value stays at
    // 80.
    EXPECT_EQ(count(local(), "select count(*) from venda where valor=80"), 1);
}

TEST_P(JanelasTest, ConsumerDocumentByDigitCount)
{
    struct Caso {
        const char* digitado;
        bool aceito;
    };
    // Cases go by digit count: 14 digits are accepted, 12 are refused, and an 11-digit formatted
    // entry is refused here. An empty entry is accepted with no alert.
    for (const Caso caso : {Caso{"11222333000181", true}, Caso{"112223330001", false}, Caso{"529.982.247-24", false},
                            Caso{"", true}}) {
        // The alerts are cleared and a fresh state is built for each case, so one case's alert or
        // document cannot reach the next.
        alerts.clear();
        kv::sale::EstadoVenda estado;
        kv::closing::Tfrmcpf janela(*ctx, estado);
        open(janela);
        type(caso.digitado);
        key(Qt::Key_Return);
        EXPECT_EQ(janela.result() == QDialog::Accepted, caso.aceito) << caso.digitado;
        EXPECT_EQ(alerts.texts().contains(kv::closing::kCpfInvalido), !caso.aceito) << caso.digitado;
        // A refused entry leaves the sale's document empty instead of keeping what was typed.
        EXPECT_EQ(estado.ECF_CPF_CNPJ_Cliente, caso.aceito ? caso.digitado : "") << caso.digitado;
    }
}

TEST_P(JanelasTest, ConsumerFromTheRegistry)
{
    ctx->buscarCliente = [](QWidget*, int) { return std::optional<int>(12); };
    kv::closing::Tfrmcpf janela(*ctx, venda);
    open(janela);
    // F2 runs the customer search. The answer, customer 12, gives both the document and the
    // customer code used when the sale is finished, and the window closes accepted.
    key(Qt::Key_F2);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(venda.ECF_CPF_CNPJ_Cliente, "529.982.247-25");
    EXPECT_EQ(venda.terminal_cliente_finalizar, 12);
}

TEST_P(JanelasTest, DeliveryOfAClosedSaleShownAndSavedByEnter)
{
    // Closed sale 40 with a delivery address and a neighbourhood already saved.
    insertRow(db(), "cupom10", {{"numero", 40}, {"enderecoentrega", "RUA X"}, {"bairroentrega", "CENTRO"}});
    kv::closing::Tfrmendentrega janela(db(), alerts, 40);
    open(janela);
    EXPECT_EQ(child(janela, "edtenderecoentrega")->text(), "RUA X");
    key(Qt::Key_End);
    // Both kinds of quote are refused as they are typed, so only "9" is added after End.
    type("\"'9");
    EXPECT_EQ(child(janela, "edtenderecoentrega")->text(), "RUA X9");
    // Return moves through each delivery field; the last one saves and accepts.
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Return);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(count(db(), "select count(*) from cupom10 where numero=40 and enderecoentrega='RUA X9'"), 1);
    // Saving updates sale 40's row in place: the table still has only one row.
    EXPECT_EQ(count(db(), "select count(*) from cupom10"), 1);
}

TEST_P(JanelasTest, TwoServicesInARowAreTwoLinesAndTheWindowStaysOpen)
{
    kv::closing::Tfrmvendaservico janela(*ctx);
    open(janela);
    // The employee field starts with the sale's salesperson, 7.
    EXPECT_EQ(child(janela, "edtfuncionario")->text(), "7");  // the sale's salesperson
    type("5");
    key(Qt::Key_Return);
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kCadastroNaoEncontrado});
    // After the unknown service 5 the value field stays at 0,00.
    EXPECT_EQ(child(janela, "edtvalor")->text(), "0,00");

    type("4");
    key(Qt::Key_Return);
    EXPECT_EQ(child(janela, "edtdescricao")->text(), "MONTAGEM");
    type("50");
    key(Qt::Key_Return);
    // Return on the employee who is shown confirms. The line is saved, the window stays open and
    // focus goes back to the service code so another service can be typed.
    key(Qt::Key_Return);  // the employee shown: on to OK
    ASSERT_EQ(count(local(), "select count(*) from venda"), 1);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), child(janela, "edtservico"));

    type("4");
    key(Qt::Key_Return);
    retype(child(janela, "edtfuncionario"), "8");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    // Both lines are service 4 with quantity 1 and type 9. The second names employee 8 as
    // salesperson and keeps the sale's salesperson 7 as attendant.
    EXPECT_EQ(count(local(), "select count(*) from venda where tipo=9 and qtde=1 and codigo=4"), 2);
    EXPECT_EQ(count(local(), "select count(*) from venda where valor=50 and codigo_vendedor=7"), 1);
    EXPECT_EQ(count(local(), "select count(*) from venda where valor=35 and codigo_vendedor=8 and "
                             "nome_vendedor='PEDRO' and codigo_atendente=7"),
              1);
    // The fixture's somas counter reaches 2, the same as the number of lines saved.
    EXPECT_EQ(somas, 2);

    // Accepting with no service typed is refused with an alert instead of saving an empty line.
    janela.accept();  // no service typed
    EXPECT_EQ(alerts.texts().last(), "Falta dados para salvar o registro !");
}

TEST_P(JanelasTest, AnEngineErrorIsShownAndTheServiceWindowStaysAsItWas)
{
    // The trigger aborts every insert into venda with the message "disco cheio", so saving the
    // service fails inside the engine.
    local().exec("create trigger falha before insert on venda begin select raise(abort, 'disco cheio'); end");
    kv::closing::Tfrmvendaservico janela(*ctx);
    open(janela);
    type("4");
    key(Qt::Key_Return);
    janela.accept();
    // The failure is shown as a message with details: a fixed text, plus the engine's message in
    // the detail part.
    ASSERT_EQ(alerts.events().last().kind, kv::platform::ScriptedAlerts::Kind::MessageDetail);
    EXPECT_EQ(alerts.events().last().text, "Erro ao lançar o serviço !");
    EXPECT_TRUE(alerts.events().last().second.contains("disco cheio"));
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(child(janela, "edtdescricao")->text(), "MONTAGEM");
    // A failed save leaves the typed service in place and the fixture's somas counter untouched.
    EXPECT_EQ(somas, 0);
}

TEST_P(JanelasTest, RelationByIdentifierListsWhatIsOwedAndHandsF5ToThePrinting)
{
    // Customer 12's first entry has a debit of 100 and a credit of 40, so its row shows 60,00.
    // With the second entry's 25,50 the total is 85,50.
    insertRow(db(), "ficha", {{"codigo", 12}, {"data", "2026-03-02"}, {"idconvenio", "SETOR A"}, {"debito", 100},
                              {"credito", 40}});
    insertRow(db(), "ficha", {{"codigo", 12}, {"data", "2026-03-03"}, {"idconvenio", "SETOR B"}, {"debito", 25.5}});
    QList<QDate> impresso;
    // Records the period only when printing is asked for customer 12, so a wrong customer leaves
    // the list empty.
    ctx->imprimirRelacao = [&impresso](QWidget*, int cliente, const QDate& inicio, const QDate& fim) {
        if (cliente == 12)
            impresso << inicio << fim;
    };
    kv::closing::Tfrmrelid janela(*ctx, 12, QDate(2026, 3, 1), QDate(2026, 3, 31));
    open(janela);
    auto* grade = child<QTableWidget>(janela, "dbgridid");
    ASSERT_EQ(grade->rowCount(), 2);
    EXPECT_EQ(grade->item(0, 4)->text(), "60,00");
    EXPECT_EQ(child<QLabel>(janela, "lbtotal")->text(), "85,50");
    // Return does not close the window; only F5 hands the period to the printing, and Esc rejects.
    key(Qt::Key_Return);
    EXPECT_TRUE(janela.isVisible());
    key(Qt::Key_F5);
    EXPECT_EQ(impresso, (QList<QDate>{QDate(2026, 3, 1), QDate(2026, 3, 31)}));
    key(Qt::Key_Escape);
    EXPECT_EQ(janela.result(), QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(Local, JanelasTest, ::testing::Values(kv::data::Engine::SQLite), kv::test::engine_name);

} // namespace
