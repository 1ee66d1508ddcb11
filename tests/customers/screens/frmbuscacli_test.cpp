/*
 * Drives the customer search window by its keys: type-ahead positioning, filtering by words or
 * document, the order keys, the registry keys behind access checks, the web page button, the
 * filter dialog and the grid layout kept in a file. Modal use goes through Tfrmbuscacli::escolher,
 * with a handler registered beforehand that acts on the window while it is open. Other cases build
 * the window directly and send keys to it. The fixture's helpers codigos, atual, digita and tecla
 * read the list and current row and type into the window.
 */
#include "customers/ficha_cliente.h"
#include "customers/screens/frmbuscacli.h"

#include "ui/grid_layout_file.h"
#include "tests/customers/screens/customer_windows_fixture.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>

namespace {

using kv::customers::Tfrmbuscacli;
using kv::test::quando_abrir;

class BuscaClienteTest : public kv::test::CustomerWindowsTest {
protected:
    // Reads the search box, so a case can see how the window changed what was typed, such as
    // upper-casing it.
    static QString procura(QWidget* janela) { return janela->findChild<QLineEdit*>("edtprocura")->text(); }
};

TEST_P(BuscaClienteTest, TypeAheadMovesByNameAndEnterGivesTheCode)
{
    quando_abrir("frmbuscacli", [](QWidget* janela) {
        EXPECT_EQ(codigos(janela), (QList<int>{2, 1, 5, 4, 3}));  // by name
        // The code handed to escolher, 3, is current at opening even though it sorts last by name.
        EXPECT_EQ(atual(janela), 3);
        digita(janela, "mari");
        EXPECT_EQ(procura(janela), "MARI");
        EXPECT_EQ(atual(janela), 3);
        tecla(janela, Qt::Key_Backspace);
        tecla(janela, Qt::Key_Backspace);
        EXPECT_EQ(procura(janela), "MA");
        // A text that begins a name only moves the current row: MARI finds code 3, already
        // current, and trimming to MA moves to code 4, which sorts before it. The list is not
        // narrowed and keeps all five rows.
        EXPECT_EQ(atual(janela), 4);
        EXPECT_EQ(codigos(janela).size(), 5);
        tecla(janela, Qt::Key_Return);
    });
    // Return accepts the current row, so escolher yields code 4.
    EXPECT_EQ(Tfrmbuscacli::escolher(nullptr, ctx(), 3), 4);
}

TEST_P(BuscaClienteTest, TextNoNameBeginsWithFiltersByWordsOrDocumentUntilErased)
{
    quando_abrir("frmbuscacli", [](QWidget* janela) {
        EXPECT_EQ(atual(janela), 1);  // no customer handed: the consumer
        digita(janela, "silva");
        // SILVA begins no name, so the list narrows to codes 5 and 3, and the first of them
        // becomes current.
        EXPECT_EQ(codigos(janela), (QList<int>{5, 3}));
        EXPECT_EQ(atual(janela), 5);
        for (int i = 0; i < 5; ++i)
            tecla(janela, Qt::Key_Backspace);
        // Erasing the whole text brings all five back.
        EXPECT_EQ(codigos(janela).size(), 5);
        digita(janela, "111");  // MARCOS's CPF/CNPJ
        EXPECT_EQ(codigos(janela), QList<int>{4});
        for (int i = 0; i < 3; ++i)
            tecla(janela, Qt::Key_Backspace);
        digita(janela, "% ");  // no wildcard: nobody
        EXPECT_EQ(codigos(janela), QList<int>{});
        tecla(janela, Qt::Key_Return);
    });
    // With the list empty, Return yields std::nullopt rather than a code.
    EXPECT_EQ(Tfrmbuscacli::escolher(nullptr, ctx(), 0), std::nullopt);
}

TEST_P(BuscaClienteTest, EscGivesNothingAndTheCallersFilterHolds)
{
    // Marks 3 and 4 as suppliers, so the somente_fornecedores filter passed to escolher leaves
    // only them.
    db().exec("update cliente set fornecedor = true where codigo in (3, 4)");
    quando_abrir("frmbuscacli", [](QWidget* janela) {
        EXPECT_EQ(codigos(janela), (QList<int>{4, 3}));
        EXPECT_EQ(atual(janela), 4);  // the handed code is not on the list
        tecla(janela, Qt::Key_Escape);
    });
    // Esc yields nothing, and no alert is raised along the way.
    EXPECT_EQ(Tfrmbuscacli::escolher(nullptr, ctx(), 5, kv::customers::somente_fornecedores()), std::nullopt);
    EXPECT_TRUE(alerts.texts().isEmpty());
}

TEST_P(BuscaClienteTest, AlertCustomerShowsItsRecordAndNoteBeforeReturning)
{
    // Customer 6 carries the alert flag, a phone, a contact row in cliente1 and a note file at the
    // path caminho_observacao gives under the data folder. The alert window is expected to show
    // all four.
    add_cliente(6, "ZULEICA", {{"alerta", true}, {"fone", "5133330000"}});
    insertRow(db(), "cliente1", {{"codigo", 6}, {"nome", "FILHO"}, {"telefone", "9999"}});
    QFile nota(pastaDados() + "/" + kv::customers::caminho_observacao(6));
    ASSERT_TRUE(nota.open(QIODevice::WriteOnly));
    nota.write("Cobrar a conta antiga.");
    nota.close();

    bool alertaVisto = false;
    quando_abrir("frmbuscacli", [&](QWidget* janela) {
        // The nested handler catches the alert window that opens once Return picks the alert
        // customer. The search window returns only after that window is closed with Esc.
        quando_abrir("frmavisocli", [&](QWidget* aviso) {
            alertaVisto = true;
            EXPECT_EQ(aviso->windowTitle(), "A T E N Ç Ã O");
            EXPECT_EQ(aviso->findChild<QLabel*>("lbnome")->text(), "ZULEICA");
            EXPECT_EQ(aviso->findChild<QLabel*>("lbfone")->text(), "5133330000");
            EXPECT_EQ(aviso->findChild<QPlainTextEdit*>("memoobs")->toPlainText(), "Cobrar a conta antiga.");
            // Column 2 of the contacts grid shows the contact's telefone.
            EXPECT_EQ(aviso->findChild<QTableWidget*>("dbgridcontatos")->item(0, 2)->text(), "9999");
            QTest::keyClick(aviso, Qt::Key_Escape);
        });
        tecla(janela, Qt::Key_Return);
    });
    EXPECT_EQ(Tfrmbuscacli::escolher(nullptr, ctx(), 6), 6);
    EXPECT_TRUE(alertaVisto);
}

TEST_P(BuscaClienteTest, OrderKeysKeepTheCurrentCustomer)
{
    // Built directly rather than through escolher, so the keys act on a window that is never run
    // modally.
    Tfrmbuscacli janela(ctx(), 5, std::nullopt);
    // F7 orders by code, F9 gives the order 1, 2, 4, 5, 3 and F8 returns to name order. Code 5
    // stays current through each change.
    tecla(&janela, Qt::Key_F7);
    EXPECT_EQ(codigos(&janela), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(atual(&janela), 5);
    EXPECT_EQ(janela.findChild<QLabel*>("lbordem")->text(), "Código");
    tecla(&janela, Qt::Key_F9);
    EXPECT_EQ(codigos(&janela), (QList<int>{1, 2, 4, 5, 3}));
    tecla(&janela, Qt::Key_F8);
    EXPECT_EQ(codigos(&janela), (QList<int>{2, 1, 5, 4, 3}));
    EXPECT_EQ(atual(&janela), 5);
}

TEST_P(BuscaClienteTest, RegistryKeysCheckTheConsumerAndAccess200BeforeTheirHooks)
{
    QList<int> alterados;
    QList<int> historicos;
    // The hooks stand in for the registry editor. novoCliente adds customer 7 and returns its
    // code; the other two record the code they are called with.
    ctx().novoCliente = [this](QWidget*) -> std::optional<int> {
        add_cliente(7, "NOVO CLIENTE");
        return 7;
    };
    ctx().alterarCliente = [&](QWidget*, int codigo) { alterados << codigo; };
    ctx().historicoCliente = [&](QWidget*, int codigo) { historicos << codigo; };
    Tfrmbuscacli janela(ctx(), 1, std::nullopt);

    // F2 on the consumer, code 1, is refused with its own message. Insert with nobody authorising
    // gives the plain unauthorised alert, and the list stays at five.
    tecla(&janela, Qt::Key_F2);
    ninguem_autoriza();
    tecla(&janela, Qt::Key_Insert);
    EXPECT_EQ(alerts.texts(), (QStringList{"O consumifor não pode ser alterado !",
                                            "Usuário não autorizado a realizar a a operação !"}));
    EXPECT_EQ(codigos(&janela).size(), 5);

    prompt().digita("ger", "2");
    // With the prompt answered, Insert runs novoCliente, and the list reloads with the new
    // customer 7 current.
    tecla(&janela, Qt::Key_Insert);
    EXPECT_EQ(codigos(&janela).size(), 6);
    EXPECT_EQ(atual(&janela), 7);

    ninguem_autoriza();
    tecla(&janela, Qt::Key_F2);
    // The F2 refusal names access 200, unlike the message Insert gives.
    EXPECT_EQ(alerts.texts().last(), "Usuário não autorizado a realizar a a operação !(200)");
    prompt().digita("ger", "2");
    tecla(&janela, Qt::Key_F2);
    tecla(&janela, Qt::Key_F3);
    // F2 and F3 reach their hooks with the current code 7.
    EXPECT_EQ(alterados, QList<int>{7});
    EXPECT_EQ(historicos, QList<int>{7});
}

TEST_P(BuscaClienteTest, WithoutTheRegistryEditorItsKeysSaySo)
{
    // No hooks are set here, so both keys answer that the function is unavailable, even after
    // authorisation.
    Tfrmbuscacli janela(ctx(), 2, std::nullopt);
    prompt().digita("ger", "2");
    tecla(&janela, Qt::Key_Insert);
    prompt().digita("ger", "2");
    tecla(&janela, Qt::Key_F2);
    EXPECT_EQ(alerts.texts(), QStringList(2, "Função não disponível nesta versão !"));
}

TEST_P(BuscaClienteTest, WebPageOpensThroughTheBrowserCommand)
{
    Tfrmbuscacli janela(ctx(), 2, std::nullopt);
    // Code 2 has no page, so only an alert results and nothing is launched. Once MARIA is current,
    // her page goes to xdg-open as a single argument.
    janela.btpaginaClick();
    EXPECT_EQ(alerts.texts(), QStringList{"O cliente selecionado não possui página para navegar !"});
    EXPECT_TRUE(launcher_.opened().isEmpty());

    digita(&janela, "MARIA");
    janela.btpaginaClick();
    ASSERT_EQ(launcher_.opened().size(), 1);
    EXPECT_EQ(launcher_.opened()[0].program, "xdg-open");
    EXPECT_EQ(launcher_.opened()[0].arguments, QStringList{"http://www.maria.com.br"});
}

TEST_P(BuscaClienteTest, FilterDialogNarrowsTheListUntilF11)
{
    // Only 2, 3 and 4 are marked as clients. The dialog's name text mar, with F2 switched to
    // Clientes, therefore leaves 4 and 3.
    db().exec("update cliente set cliente = true where codigo in (2, 3, 4)");
    Tfrmbuscacli janela(ctx(), 1, std::nullopt);
    quando_abrir("frmfiltro", [](QWidget* filtro) {
        QTest::keyClicks(filtro->findChild<QLineEdit*>("edtnome"), "mar");
        QTest::keyClick(filtro->findChild<QLineEdit*>("edtnome"), Qt::Key_F2);
        EXPECT_EQ(filtro->findChild<QLabel*>("lbcliente")->text(), "Clientes");
        QTest::keyClick(filtro->findChild<QLineEdit*>("edtnome"), Qt::Key_Return);
    });
    // F10 opens the filter dialog, and F11 drops the filter, restoring all five rows.
    tecla(&janela, Qt::Key_F10);
    EXPECT_EQ(codigos(&janela), (QList<int>{4, 3}));
    tecla(&janela, Qt::Key_F11);
    EXPECT_EQ(codigos(&janela).size(), 5);

    // Closing the dialog with Esc applies no filter.
    quando_abrir("frmfiltro", [](QWidget* filtro) { QTest::keyClick(filtro, Qt::Key_Escape); });
    tecla(&janela, Qt::Key_F10);
    EXPECT_EQ(codigos(&janela).size(), 5);
}

TEST_P(BuscaClienteTest, GridLayoutKeptInItsFileBetweenOpenings)
{
    // The layout file sits in the terminal folder, not the data folder.
    const QString arquivo = QDir(pasta_terminal()).filePath("gridbuscaclikv.cnf");
    {
        Tfrmbuscacli janela(ctx(), 1, std::nullopt);
        QHeaderView* cabecalho = janela.findChild<QTableView*>("dbgridcli")->horizontalHeader();
        // Moving logical section 1 to visual position 0 puts the name column first. Closing with
        // Esc still writes the layout, in visual order and with the 333 width.
        cabecalho->moveSection(1, 0);  // the name first
        cabecalho->resizeSection(1, 333);
        tecla(&janela, Qt::Key_Escape);
    }
    const auto gravado = kv::app::ler_layout_grid(arquivo);
    ASSERT_TRUE(gravado);
    ASSERT_GE(gravado->size(), 2);
    EXPECT_EQ(gravado->at(0), (kv::app::ColunaGrid{"nome", 333}));
    EXPECT_EQ(gravado->at(1).campo, "codigo");

    // A fresh window reads the file back: visual position 0 holds logical column 1 at 333 pixels.
    Tfrmbuscacli janela(ctx(), 1, std::nullopt);
    QHeaderView* cabecalho = janela.findChild<QTableView*>("dbgridcli")->horizontalHeader();
    EXPECT_EQ(cabecalho->logicalIndex(0), 1);
    EXPECT_EQ(cabecalho->sectionSize(1), 333);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, BuscaClienteTest, ::testing::Values(kv::data::Engine::SQLite),
                         kv::test::engine_name);

} // namespace
