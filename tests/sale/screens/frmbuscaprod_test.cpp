// The product search driven by keys: positioning and filtering as the
// operator types, the similar list, and the actions on the current product.

#include "data/transaction.h"
#include "sale/observacao_produto.h"
#include "sale/screens/frmbuscaprod.h"
#include "sale/screens/janela_produtos.h"
#include "sale/screens/produtos_model.h"
#include "tests/sale/screens/busca_fixture.h"
#include "ui/funcao_indisponivel.h"

#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace kv::test {
namespace {

using sale::FiltroProdutos;
using sale::Tfrmbuscaprod;

class FrmbuscaprodTest : public BuscaTest {
protected:
    void SetUp() override
    {
        BuscaTest::SetUp();
        // Product 1 and product 2 share similarity code 000010. Product 2 has no stock. Product 3
        // is below its minimum, and product 4 has a minimum of 0. Products 5 and 6 differ only
        // where 6 has X for a quote, an underscore and a percent sign. Product 7 is deleted.
        produto(1, "OD-15", "OLEO DIESEL 15W40", {{"similar", "000010"}, {"marca", "LUBRAX"}});
        produto(2, "OM-5", "OLEO MOTOR 5W30", {{"similar", "000010"}, {"qtde", 0.0}});
        produto(3, "FO-1", "FILTRO DE OLEO", {{"qtde", 2.0}, {"minimo", 5.0}});
        produto(4, "PAR-8", "PARAFUSO 8MM", {{"qtde", 1.0}, {"minimo", 0.0}});
        produto(5, "AR_50", "ARRUELA D'AGUA 50%", {});
        produto(6, "ARX50", "ARRUELA DXAGUA 50X", {});
        produto(7, "OL-X", "OLEO APAGADO", {{"apagado", true}});
    }

    // Waits until the window is active, so that key clicks sent next reach it. atual is the code
    // of the sale screen's product, which the window starts on.
    std::unique_ptr<Tfrmbuscaprod> abrir(const std::optional<FiltroProdutos>& filtro = std::nullopt, int atual = 0)
    {
        auto janela = std::make_unique<Tfrmbuscaprod>(contexto(), filtro, atual);
        janela->show();
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        lista_ = janela->findChild<QTableView*>(QStringLiteral("dbgridprod"));
        similar_ = janela->findChild<QTableView*>(QStringLiteral("dbgridsimilar"));
        procura_ = janela->findChild<QLineEdit*>(QStringLiteral("edtprocura"));
        return janela;
    }

    // The codes the list holds, in its order.
    QList<int> codigos(QTableView* grade) const
    {
        // Reads only the rows the model has loaded, so on the paged register it sees just the
        // pages fetched so far. Both grids are expected to carry a ProdutosModel.
        auto* modelo = static_cast<sale::ProdutosModel*>(grade->model());
        QList<int> out;
        for (int i = 0; i < modelo->rowCount(); ++i)
            out << modelo->produto(i)->codigo;
        return out;
    }
    int atual(QTableView* grade) const
    {
        // Returns 0 when the model gives no product for the current row, as happens after typing
        // ZZZ.
        const auto p = static_cast<sale::ProdutosModel*>(grade->model())->produto(grade->currentIndex().row());
        return p ? p->codigo : 0;
    }
    // Keys go to the product grid, not to the search edit. The window copies them into edtprocura
    // in upper case.
    void digitar(const QString& texto) { QTest::keyClicks(lista_, texto); }
    void apagar(int vezes)
    {
        for (int i = 0; i < vezes; ++i)
            QTest::keyClick(lista_, Qt::Key_Backspace);
    }
    void clicar(QWidget* janela, const char* botao)
    {
        QTest::mouseClick(janela->findChild<QPushButton*>(QLatin1String(botao)), Qt::LeftButton);
    }

    // Set by abrir from the window's object names. They are valid only while the last window
    // opened lives.
    QTableView* lista_ = nullptr;
    QTableView* similar_ = nullptr;
    QLineEdit* procura_ = nullptr;
};

TEST_P(FrmbuscaprodTest, TypingPositionsOnABeginningElseFiltersByEveryWord)
{
    auto janela = abrir();
    const QList<int> todos{5, 6, 3, 1, 2, 4};  // by description, the deleted one left out
    EXPECT_EQ(codigos(lista_), todos);

    digitar("oleo");
    EXPECT_EQ(procura_->text(), "OLEO");
    EXPECT_EQ(atual(lista_), 1) << "the first description beginning with OLEO";
    EXPECT_EQ(codigos(lista_), todos) << "positioning keeps the whole list";

    digitar(" 5w");
    EXPECT_EQ(codigos(lista_), QList<int>{2}) << "nothing begins with OLEO 5W: both words, anywhere";
    EXPECT_EQ(atual(lista_), 2);

    // Three backspaces remove " 5W" and leave OLEO. That is a prefix again, so the whole list
    // returns, positioned on 1.
    apagar(3);
    EXPECT_EQ(codigos(lista_), todos);
    EXPECT_EQ(atual(lista_), 1);

    QTest::keyClick(lista_, Qt::Key_F12);
    EXPECT_EQ(procura_->text(), "");
    EXPECT_EQ(codigos(lista_), todos);

    // F7 sorts by reference. FO-1, OD-15, OM-5 and PAR-8 come after the two AR references, giving
    // 3, 1, 2, 4.
    QTest::keyClick(lista_, Qt::Key_F7);
    // By reference; where "AR_50" and "ARX50" fall is the engine's collation.
    EXPECT_EQ(codigos(lista_).mid(2), (QList<int>{3, 1, 2, 4}));
    EXPECT_EQ(atual(lista_), 1) << "the order changes under the current product";
    // In reference order, prefix search runs on the reference: PA reaches PAR-8.
    digitar("PA");
    EXPECT_EQ(atual(lista_), 4);
    EXPECT_TRUE(alerts_.texts().isEmpty());
}

TEST_P(FrmbuscaprodTest, QuotesPercentAndUnderscoreAreOnlyCharacters)
{
    auto janela = abrir();
    QTest::keyClick(lista_, Qt::Key_F7);
    // If read as a LIKE pattern, AR_ would also match ARX50. Landing on 5 shows the underscore is
    // matched as a character.
    digitar("AR_");
    EXPECT_EQ(atual(lista_), 5) << "not ARX50";
    QTest::keyClick(lista_, Qt::Key_F12);
    QTest::keyClick(lista_, Qt::Key_F8);
    // The apostrophe inside the prefix reaches the query as text: 5 is found and no engine error
    // is raised.
    digitar("ARRUELA D'");
    EXPECT_EQ(atual(lista_), 5);
    QTest::keyClick(lista_, Qt::Key_F12);
    // This is not a prefix of any description, so the list is filtered by words. 50% does not
    // match ARX50's 50X, which leaves only 5.
    digitar("D'AGUA 50%");
    EXPECT_EQ(codigos(lista_), QList<int>{5});
    QTest::keyClick(lista_, Qt::Key_F12);
    digitar("'%_");
    EXPECT_EQ(codigos(lista_), QList<int>{}) << "no word typed: nothing, and no error";
    EXPECT_TRUE(alerts_.texts().isEmpty());
}

TEST_P(FrmbuscaprodTest, HandedFilterKeepsApplyingWhileTyping)
{
    // The clause and its bound value restrict the list for as long as the window is open; typed
    // text only narrows it further.
    auto janela = abrir(FiltroProdutos{QStringLiteral("ref like ?"), {QStringLiteral("O%")}}, 2);
    EXPECT_EQ(codigos(lista_), (QList<int>{1, 2})) << "the deleted OL-X stays out";
    EXPECT_EQ(atual(lista_), 2) << "on the sale screen's product";
    digitar("F");
    EXPECT_EQ(codigos(lista_), QList<int>{}) << "FILTRO DE OLEO is outside the handed filter";
    // The backspace removes the F, so MOTOR is typed onto an empty search.
    apagar(1);
    digitar("MOTOR");
    EXPECT_EQ(codigos(lista_), QList<int>{2});
}

TEST_P(FrmbuscaprodTest, EnterTakesTheProductEscTakesNothing)
{
    {
        auto janela = abrir();
        // ZZZ matches nothing, so there is no current product, and Enter only alerts and beeps.
        digitar("ZZZ");
        QTest::keyClick(lista_, Qt::Key_Return);
        EXPECT_EQ(alerts_.texts(), QStringList{"Não foi selecionado propduto !"});
        EXPECT_EQ(alerts_.beeps(), 1);
        EXPECT_TRUE(janela->isVisible());
        QTest::keyClick(lista_, Qt::Key_F12);
        digitar("PAR");
        QTest::keyClick(lista_, Qt::Key_Return);
        EXPECT_FALSE(janela->isVisible());
        ASSERT_TRUE(janela->escolhido());
        EXPECT_EQ(janela->escolhido()->codigo, 4);
    }
    // The first window was destroyed at the end of the block, before this one opens.
    auto janela = abrir();
    QTest::keyClick(lista_, Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->escolhido(), std::nullopt);
}

TEST_P(FrmbuscaprodTest, SimilarListPicksTheSimilarProduct)
{
    // Starting on 1 fills the similar grid with 1 and 2, the products sharing code 000010.
    auto janela = abrir(std::nullopt, 1);
    EXPECT_EQ(codigos(similar_), (QList<int>{1, 2}));
    QTest::keyClick(lista_, Qt::Key_F5);
    EXPECT_TRUE(similar_->hasFocus());
    QTest::keyClick(similar_, Qt::Key_Escape);
    EXPECT_TRUE(lista_->hasFocus()) << "Esc in the similar list goes back to the products";
    EXPECT_TRUE(janela->isVisible());

    // PAR positions on 4, and the similar grid follows the current product.
    digitar("PAR");
    EXPECT_EQ(codigos(similar_), QList<int>{}) << "no similarity code, no similar products";
    apagar(3);
    // Back on 1 through OLEO D. Down in the similar grid moves to 2, and Enter there chooses 2 for
    // the window, not the row in the product grid.
    digitar("OLEO D");
    QTest::keyClick(lista_, Qt::Key_F5);
    QTest::keyClick(similar_, Qt::Key_Down);
    EXPECT_EQ(atual(similar_), 2);
    QTest::keyClick(similar_, Qt::Key_Return);
    ASSERT_TRUE(janela->escolhido());
    EXPECT_EQ(janela->escolhido()->codigo, 2);
}

TEST_P(FrmbuscaprodTest, ColumnsShowTheirTitlesAndTheDescriptionTakesTheRoom)
{
    auto janela = abrir();
    // Lets pending layout events run, so the header sizes measured below are the final ones.
    QCoreApplication::processEvents();
    for (QTableView* grade : {lista_, similar_}) {
        const QHeaderView* cabecalho = grade->horizontalHeader();
        const int descricao = int(static_cast<sale::ProdutosModel*>(grade->model())->campos().indexOf("descricao"));
        ASSERT_GE(descricao, 0);
        EXPECT_FALSE(grade->wordWrap());
        // A header at least as long as the viewport means the columns leave no empty band. The
        // loop below also checks that no section is squeezed below its size hint.
        EXPECT_GE(cabecalho->length(), grade->viewport()->width()) << "the columns fill the grid";
        for (int c = 0; c < cabecalho->count(); ++c)
            EXPECT_GE(cabecalho->sectionSize(c), cabecalho->sectionSizeHint(c))
                << grade->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    }
}

TEST_P(FrmbuscaprodTest, RowColoursFollowTheStock)
{
    auto janela = abrir();
    auto* modelo = lista_->model();
    // Finds the product's row in the current order and reads the text colour of column 0.
    const auto cor = [&](int codigo) {
        return modelo->data(modelo->index(codigos(lista_).indexOf(codigo), 0), Qt::ForegroundRole);
    };
    // Product 3 holds 2 against a minimum of 5, giving dark red. Product 2 holds 0, giving grey.
    // Product 4 holds 1 against a minimum of 0, and product 1 holds the default 10; neither gets a
    // colour.
    EXPECT_EQ(cor(3), QVariant(QColor(128, 0, 0))) << "at or below its minimum";
    EXPECT_EQ(cor(2), QVariant(QColor(128, 128, 128))) << "no stock";
    EXPECT_EQ(cor(4), QVariant()) << "a minimum of 0 is no minimum";
    EXPECT_EQ(cor(1), QVariant());
}

TEST_P(FrmbuscaprodTest, ObservationSavedIntoFileAndApplicationText)
{
    // infosProd shows the observation memo; product 4 starts with no observation.
    contexto().infosProd = true;
    auto janela = abrir(std::nullopt, 4);
    auto* memo = janela->findChild<QPlainTextEdit*>(QStringLiteral("memoinfos"));
    EXPECT_EQ(memo->toPlainText(), "");
    // Queued before F2, because F2 opens the editor with exec(), which does not return until the
    // editor closes.
    na_proxima_janela([](QWidget* obs) {
        EXPECT_EQ(obs->windowTitle(), "Informações complementares - Produto");
        QTest::keyClicks(obs->findChild<QPlainTextEdit*>(QStringLiteral("memo")), "serve fiat/uno, palio \"G\"");
        QTest::mouseClick(obs->findChild<QPushButton*>(QStringLiteral("btsalvar")), Qt::LeftButton);
    });
    QTest::keyClick(lista_, Qt::Key_F2);

    // In the produto column, the slash, the comma and each double quote become a blank. So ", "
    // turns into two blanks, and the closing quote becomes the trailing blank.
    const QString gravado = "serve fiat/uno, palio \"G\"";
    EXPECT_EQ(memo->toPlainText(), gravado);
    QFile arquivo(pastaDados() + "/" + sale::arquivo_observacao(4));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(arquivo.readAll()), gravado) << "the file keeps the text as typed";
    // Barcode, brand, line and the four references are empty: a blank each.
    EXPECT_EQ(db().scalar("select produto from produtos where codigo=4").toString(),
              "PAR-8 PARAFUSO 8MM" + QString(8, ' ') + "serve fiat uno  palio  G ");

    // Both words are found even though they appear in reverse order in the observation, through
    // the produto column written above.
    digitar("PALIO UNO");
    EXPECT_EQ(codigos(lista_), QList<int>{4}) << "found by words of its observation";
    EXPECT_TRUE(alerts_.texts().isEmpty());
}

TEST_P(FrmbuscaprodTest, ObservationGoneBackChangesNothing)
{
    // Esc on the editor discards the text: no file is created, and the produto column keeps its
    // null.
    auto janela = abrir(std::nullopt, 4);
    na_proxima_janela([](QWidget* obs) {
        QTest::keyClicks(obs->findChild<QPlainTextEdit*>(QStringLiteral("memo")), "descartado");
        QTest::keyClick(obs, Qt::Key_Escape);
    });
    QTest::keyClick(lista_, Qt::Key_F2);
    EXPECT_FALSE(QFile::exists(pastaDados() + "/" + sale::arquivo_observacao(4)));
    EXPECT_TRUE(db().scalar("select produto from produtos where codigo=4").isNull());
}

TEST_P(FrmbuscaprodTest, ObservationMemoFollowsTheCursorAndReadsBackOfficeFiles)
{
    // The documentos folder is made here because the observation file is written directly with
    // QFile.
    QDir().mkpath(pastaDados() + "/documentos");
    QFile arquivo(pastaDados() + "/" + sale::arquivo_observacao(1));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QString("motor a óleo").toLatin1());  // the back-office's single-byte code page
    arquivo.close();
    contexto().infosProd = true;
    auto janela = abrir(std::nullopt, 1);
    auto* memo = janela->findChild<QPlainTextEdit*>(QStringLiteral("memoinfos"));
    EXPECT_EQ(memo->toPlainText(), "motor a óleo");
    // Down moves from 1 to 2 in description order. Product 2 has no file, so the memo empties
    // instead of keeping product 1's text.
    QTest::keyClick(lista_, Qt::Key_Down);
    EXPECT_EQ(memo->toPlainText(), "");
}

TEST_P(FrmbuscaprodTest, ObservationThatCannotBeFiledChangesNothing)
{
    // "documentos" taken by a file: the observation cannot be written there.
    QFile ocupado(pastaDados() + "/documentos");
    // Opening for writing creates an empty plain file named documentos, where a folder is needed.
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    auto janela = abrir(std::nullopt, 4);
    // The editor's visibility after Save is sampled inside the callback, while exec() is still
    // running. Esc then closes the editor so that F2 returns.
    bool aberta = false;
    na_proxima_janela([&aberta](QWidget* obs) {
        QTest::keyClicks(obs->findChild<QPlainTextEdit*>(QStringLiteral("memo")), "palio");
        QTest::mouseClick(obs->findChild<QPushButton*>(QStringLiteral("btsalvar")), Qt::LeftButton);
        aberta = obs->isVisible();
        QTest::keyClick(obs, Qt::Key_Escape);
    });
    QTest::keyClick(lista_, Qt::Key_F2);
    EXPECT_TRUE(aberta) << "the editor stays open with the text";
    // There is exactly one alert, for the failed write, and the produto column is left untouched.
    ASSERT_EQ(alerts_.texts().size(), 1);
    EXPECT_TRUE(alerts_.texts().front().startsWith("Não foi possível gravar o arquivo "));
    EXPECT_TRUE(db().scalar("select produto from produtos where codigo=4").isNull());
}

TEST_P(FrmbuscaprodTest, ShoppingListTakesAProductOnce)
{
    auto janela = abrir(std::nullopt, 3);
    clicar(janela.get(), "btlista");
    EXPECT_TRUE(alerts_.texts().isEmpty());
    // A single row: code 3, today's date from the stopped clock, operator 7 from the context, and
    // the fixed host name.
    const auto linha = db().query_row("select codigo, data_insercao, funcion, terminal from listadecompras");
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->toInt("codigo"), 3);
    EXPECT_EQ(linha->toDate("data_insercao"), QDate(2026, 3, 10));
    EXPECT_EQ(linha->toInt("funcion"), 7);
    EXPECT_EQ(linha->toString("terminal"), "CAIXA01");

    // A second click on the same product alerts and inserts nothing.
    clicar(janela.get(), "btlista");
    EXPECT_EQ(alerts_.texts(), QStringList{"O produto já está na lista de compras"});
    EXPECT_EQ(db().scalar("select count(*) from listadecompras").toInt(), 1);
}

TEST_P(FrmbuscaprodTest, EngineErrorIsShownAndTheWindowStays)
{
    auto janela = abrir(std::nullopt, 3);
    // Dropping the table under the open window makes the next insert fail inside the engine.
    db().exec("drop table listadecompras");
    clicar(janela.get(), "btlista");
    ASSERT_EQ(alerts_.texts().size(), 1);
    // The operator sees the engine's own message, which names the table.
    EXPECT_TRUE(alerts_.texts().front().contains("listadecompras", Qt::CaseInsensitive));
    EXPECT_TRUE(janela->isVisible());
    // The failure leaves the window working: Enter still takes product 3.
    QTest::keyClick(lista_, Qt::Key_Return);
    ASSERT_TRUE(janela->escolhido());
    EXPECT_EQ(janela->escolhido()->codigo, 3);
}

TEST_P(FrmbuscaprodTest, PictureMessagesAndViewer)
{
    // Prepares a file that is not an image, a valid 8x8 JPEG in imagens, and the same picture
    // saved outside dados.
    QDir().mkpath(pastaDados() + "/imagens");
    QFile lixo(pastaDados() + "/imagens/quebrada.jpg");
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("not a picture");
    lixo.close();
    QImage foto(8, 8, QImage::Format_RGB32);
    foto.fill(Qt::red);
    ASSERT_TRUE(foto.save(pastaDados() + "/imagens/boa.jpg", "JPG"));
    QFile segredo(QDir(dir().path()).filePath("segredo.jpg"));
    ASSERT_TRUE(foto.save(segredo.fileName(), "JPG"));
    inserir("prod4", {{"codigo", 2}, {"arquivo", "falta.jpg"}});
    inserir("prod4", {{"codigo", 3}, {"arquivo", "quebrada.jpg"}});
    // Two levels up from imagens is the test folder itself, where segredo.jpg exists. The name is
    // still reported as not found.
    inserir("prod4", {{"codigo", 5}, {"arquivo", "../../segredo.jpg"}});
    // Product 6 has two prod4 rows. The row without arquivo does not stop the viewer from opening
    // boa.jpg.
    inserir("prod4", {{"codigo", 6}, {"descricao", "7890000000000"}});
    inserir("prod4", {{"codigo", 6}, {"arquivo", "boa.jpg"}});

    const struct {
        int codigo;
        const char* mensagem;
    } casos[] = {
        {1, "Não existe imagem para visualizar !"},
        {2, "A imagem falta.jpg não foi encontrada !"},
        {3, "Foto inexistente ou corrompida !"},
        {5, "A imagem ../../segredo.jpg não foi encontrada !"},
    };
    // Each case gets a fresh window and cleared alerts. Product 1 has no prod4 row at all.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        alerts_.clear();
        auto janela = abrir(std::nullopt, caso.codigo);
        clicar(janela.get(), "btimagem");
        EXPECT_EQ(alerts_.texts(), QStringList{QString::fromUtf8(caso.mensagem)});
    }

    alerts_.clear();
    auto janela = abrir(std::nullopt, 6);
    QString titulo;
    na_proxima_janela([&titulo](QWidget* visualizacao) {
        titulo = visualizacao->windowTitle();
        QTest::keyClick(visualizacao, Qt::Key_Escape);
    });
    clicar(janela.get(), "btimagem");
    // The title is product 6's description followed by the file name.
    EXPECT_EQ(titulo, "ARRUELA DXAGUA 50X boa.jpg");
    EXPECT_TRUE(alerts_.texts().isEmpty());
    EXPECT_FALSE(QFile::exists(pasta_terminal() + "/temp/boa.jpg")) << "the local copy is removed";
}

TEST_P(FrmbuscaprodTest, LabelAndHistoryKeysGoToTheirHooks)
{
    QList<int> etiquetas, historico;
    {
        // Without hooks, both keys alert instead of acting, the labels button is disabled, and
        // neither key reaches the search text.
        auto janela = abrir(std::nullopt, 3);
        QTest::keyClick(lista_, Qt::Key_F3);
        QTest::keyClick(lista_, Qt::Key_I, Qt::ControlModifier);
        EXPECT_EQ(alerts_.texts(), (QStringList{kv::app::kFuncaoIndisponivel, kv::app::kFuncaoIndisponivel}))
            << "without hooks the keys say their windows are still to come";
        EXPECT_FALSE(janela->findChild<QPushButton*>(QStringLiteral("btetiquetas"))->isEnabled());
        EXPECT_EQ(procura_->text(), "");
    }
    alerts_.clear();
    // Each hook records the code of the product it receives.
    contexto().etiquetas = [&](const sale::ProdutoCadastro& p) { etiquetas << p.codigo; };
    contexto().historico = [&](const sale::ProdutoCadastro& p) { historico << p.codigo; };
    auto janela = abrir(std::nullopt, 3);
    QTest::keyClick(lista_, Qt::Key_F3);
    QTest::keyClick(lista_, Qt::Key_I, Qt::ControlModifier);
    // Ctrl+I, Tab and Ctrl+Return each call the history hook, making three calls for product 3. F3
    // called the label hook once.
    QTest::keyClick(lista_, Qt::Key_Tab);
    QTest::keyClick(lista_, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(etiquetas, QList<int>{3});
    EXPECT_EQ(historico, (QList<int>{3, 3, 3}));
    EXPECT_TRUE(janela->isVisible());
    // ZZZ leaves no current product, so F3 alerts instead of calling the hook.
    digitar("ZZZ");
    QTest::keyClick(lista_, Qt::Key_F3);
    EXPECT_EQ(alerts_.texts(), QStringList{"Produto não selecionado para impressão da etiqueta !"});
}

TEST_P(FrmbuscaprodTest, GridLayoutKeptBetweenOpenings)
{
    {
        auto janela = abrir();
        QHeaderView* cabecalho = lista_->horizontalHeader();
        // The reference first and wider (the description takes what is left).
        cabecalho->moveSection(cabecalho->visualIndex(1), 0);
        cabecalho->resizeSection(1, 333);
        // Closing with Esc writes both grids' layouts to .cnf files in the terminal folder, and
        // the next opening reads them back.
        QTest::keyClick(lista_, Qt::Key_Escape);
    }
    EXPECT_TRUE(QFile::exists(pasta_terminal() + "/gridbuscaprodkv.cnf"));
    EXPECT_TRUE(QFile::exists(pasta_terminal() + "/gridbuscaprodsimilarkv.cnf"));
    auto janela = abrir();
    EXPECT_EQ(lista_->horizontalHeader()->logicalIndex(0), 1);
    EXPECT_EQ(lista_->horizontalHeader()->sectionSize(1), 333);
}

// A register larger than the list holds at once.
class FrmbuscaprodPaginasTest : public FrmbuscaprodTest {
protected:
    void SetUp() override
    {
        FrmbuscaprodTest::SetUp();
        // A single transaction, committed at the end, wraps the 452 inserts.
        data::Transaction transacao(db());
        // Codes run from 101 to 550. The zero-padded number makes description order match code
        // order, so ITEM 0001 comes before ITEM 0010.
        for (int i = 1; i <= 450; ++i)
            produto(100 + i, QString("IT-%1").arg(i), QString("ITEM %1").arg(i, 4, 10, QChar('0')));
        // Products without a description sort first on SQLite and last on
        // PostgreSQL: either way a page must reach them.
        inserir("produtos", {{"codigo", 90}, {"ref", "SEM-1"}, {"qtde", 1.0}});
        // Written with inserir, because produto always sets a description.
        inserir("produtos", {{"codigo", 91}, {"ref", "SEM-2"}, {"qtde", 1.0}});
        transacao.commit();
    }
};

TEST_P(FrmbuscaprodPaginasTest, PagesFollowTheOperator)
{
    // Product 400 is ITEM 0300, which lies beyond the first page, and it still ends up as the
    // current product.
    auto janela = abrir(std::nullopt, 100 + 300);
    EXPECT_EQ(atual(lista_), 400) << "the sale screen's product, past the first page";
    EXPECT_LE(lista_->model()->rowCount(), sale::ProdutosModel::kPagina);

    // ITEM 0420 positions on 520, another row outside the loaded page.
    digitar("ITEM 0420");
    EXPECT_EQ(atual(lista_), 520);

    QTest::keyClick(lista_, Qt::Key_F12);
    // The ITEM prefix positions on 101, and the reloaded list starts there.
    digitar("ITEM");
    EXPECT_EQ(atual(lista_), 101);
    // Scrolling to the end asks for the next pages until the register ends.
    auto* modelo = lista_->model();
    // Pages load from 101 onward. After ITEM 0450 come OLEO DIESEL, OLEO MOTOR and PARAFUSO, so
    // 450 + 3 = 453. The ARRUELA and FILTRO products, which sort before ITEM, are never loaded.
    while (modelo->canFetchMore({}))
        modelo->fetchMore({});
    const QList<int> todos = codigos(lista_);
    EXPECT_EQ(QSet<int>(todos.begin(), todos.end()).size(), todos.size()) << "no product twice";
    // ITEM 0001 to 0450, the OLEO and PARAFUSO products, and on PostgreSQL
    // the two without a description.
    EXPECT_EQ(todos.size(), 453 + (GetParam() == data::Engine::PostgreSQL ? 2 : 0));
    EXPECT_EQ(todos.first(), 101);
}

TEST_P(FrmbuscaprodPaginasTest, PagesFromAProductWithoutDescription)
{
    // Calls the paging helper directly with a start code, an order and a row count. The bool says
    // whether the start product is included: 90 with true includes 90, and 91 with false excludes
    // 91.
    sale::JanelaProdutos janela(db());
    const FiltroProdutos base{"apagado is not true", {}};
    const auto porDescricao = sale::OrdemBusca::Descricao;
    const auto codigos = [](const std::vector<sale::ProdutoCadastro>& produtos) {
        QList<int> out;
        for (const auto& p : produtos)
            out << p.codigo;
        return out;
    };
    if (GetParam() == data::Engine::SQLite) {
        // Nulls first: after them the described products from the start.
        EXPECT_EQ(codigos(janela.a_partir_de(base, porDescricao, 90, true, 4)), (QList<int>{90, 91, 5, 6}));
        // Starting after 91, the last null, continues to the first described products, 5 and 6.
        EXPECT_EQ(codigos(janela.a_partir_de(base, porDescricao, 91, false, 2)), (QList<int>{5, 6}));
    } else {
        // Nulls last: nothing follows them.
        EXPECT_EQ(codigos(janela.a_partir_de(base, porDescricao, 90, true, 4)), (QList<int>{90, 91}));
        EXPECT_EQ(codigos(janela.a_partir_de(base, porDescricao, 4, false, 4)), (QList<int>{90, 91}))
            << "after PARAFUSO, the last described product";
    }
}

// Each TEST_P runs once per engine. GetParam() gives the engine, which decides the null order and
// the counts above.
KV_BOTH_ENGINES(FrmbuscaprodTest);
KV_BOTH_ENGINES(FrmbuscaprodPaginasTest);

} // namespace
} // namespace kv::test
