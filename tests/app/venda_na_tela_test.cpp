// Ringing up a sale on the sale screen from the keyboard: codes, barcodes,
// references, scale labels and words, quantities, discounts and promotions,
// with the totals to the cent; the sale survives a restart.

#include "tests/app/venda_na_tela.h"

#include "core/check_digits.h"
#include "app/princ/comandos_venda.h"
#include "app/princ/linha_de_item.h"
#include "app/princ/venda_grid_model.h"
#include "core/numbers.h"
#include "sale/entrada_de_item.h"

#include <QClipboard>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

namespace kv::app::test {
namespace {

// Shows a value with three decimals under the app's number rule, as the price field shows it, so
// expected texts such as "10,000" come from the product's own price.
QString dec3(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec3);
}

TEST_F(VendaNaTelaTest, FullModeByCodeAndBarcodeWithQuantity)
{
    abrir();
    const data::Row primeiro = produto_com_barra(0);
    const data::Row segundo = produto_com_barra(1);

    // The "3*" suffix in the code field sets the quantity before any product is named, so the
    // reference typed next is sold three times.
    digitar(QStringLiteral("3*"));
    EXPECT_EQ(texto("edtqtde"), QStringLiteral("3,000"));
    EXPECT_EQ(texto("edtref"), QString()) << "the suffix clears the field";
    digitar(primeiro.toString("ref"));
    // Enter on the code resolves the product, fills the description and price from its row and
    // moves focus to the quantity.
    enter();
    EXPECT_EQ(foco(), campo("edtqtde"));
    EXPECT_EQ(campo("edtqtde")->palette().color(QPalette::Base), QColor(Qt::white)) << "the field being edited";
    EXPECT_NE(campo("edtref")->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(texto("edtdescricao"), primeiro.toString("descricao"));
    EXPECT_EQ(texto("edtvalor"), dec3(primeiro.toDouble("venda")));
    // The remaining three Enters walk quantity, price and discount, store the line and bring focus
    // back to the code field; vende relies on this with enter(4).
    enter(3);
    EXPECT_EQ(foco(), campo("edtref"));

    vende(segundo.toString("barra"));

    const data::Rows v = linhas();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].toInt("codigo"), primeiro.toInt("codigo"));
    EXPECT_DOUBLE_EQ(v[0].toDouble("qtde"), 3.0);
    EXPECT_EQ(v[1].toInt("codigo"), segundo.toInt("codigo"));
    EXPECT_DOUBLE_EQ(v[1].toDouble("qtde"), 1.0);
    EXPECT_EQ(tela->findChild<QTableView*>(QStringLiteral("dbgridprod"))->model()->rowCount(), 2);
    // The total quantity is 3 + 1, shown with two decimals.
    EXPECT_EQ(texto("lbqtdetotal"), QStringLiteral("4,00"));
    const double total = 3 * primeiro.toDouble("venda") + segundo.toDouble("venda");
    EXPECT_EQ(texto("edtpgto"), core::format_number(total, core::NumberRule::Dec2));
    EXPECT_TRUE(alerts.texts().isEmpty()) << alerts.texts().join(u'|').toStdString();
}

// Price 10 with a 3,33 discount gives a unit net of 10 × (1 − 0.0333) = 9.667, and three units
// make 29.001; bruto 30,00 less that leaves 0.999, which the label shows as 0,99.
TEST_F(VendaNaTelaTest, DiscountArithmeticToTheCent)
{
    add_produto(QStringLiteral("DEZ"), 10.0, 10);
    abrir();
    digitar(QStringLiteral("DEZ"));
    enter();
    digitar(QStringLiteral("3"));
    enter();
    digitar(QStringLiteral("10.000"));  // the point is typed as a comma
    EXPECT_EQ(texto("edtvalor"), QStringLiteral("10,000"));
    enter();
    EXPECT_EQ(texto("edtsubtotal"), QStringLiteral("30,00")) << "preview on leaving the price";
    digitar(QStringLiteral("3x,33"));  // letters are not taken
    EXPECT_EQ(texto("edtdescontop"), QStringLiteral("3,33"));
    enter();

    EXPECT_EQ(texto("lbbruto"), QStringLiteral("Bruto R$ 30,00"));
    EXPECT_EQ(texto("lbdesconto"), QStringLiteral("Desconto R$ 0,99"));
    EXPECT_EQ(texto("lbliquido"), QStringLiteral("Líquido R$ 29,00"));
    EXPECT_EQ(texto("edtpgto"), QStringLiteral("29,00"));
    const data::Rows v = linhas();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_DOUBLE_EQ(v[0].toDouble("liquidou"), 9.667);
    // A near comparison, because 3 × 9.667 in double arithmetic is not exactly 29.001.
    EXPECT_NEAR(v[0].toDouble("liquido"), 29.001, 1e-9);
}

// A paste that the keys would not accept is refused whole: the quantity stays at its default 1,000
// for a negative sign, an exponent or a unit, while "2,5" is taken as pasted.
TEST_F(VendaNaTelaTest, PastedNumbersTakeOnlyWhatTheKeysTake)
{
    add_produto(QStringLiteral("DEZ"), 10.0, 10);
    abrir();
    digitar(QStringLiteral("DEZ"));
    enter();
    ASSERT_EQ(foco(), campo("edtqtde"));
    // Ctrl+V as an X server sends it: the control character for its text.
    const auto colar = [this](const QString& texto) {
        QApplication::clipboard()->setText(texto);
        // Selecting everything first makes an accepted paste replace the default quantity instead
        // of being inserted into it.
        campo("edtqtde")->selectAll();
        QTest::sendKeyEvent(QTest::Click, foco(), Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    };
    for (const QString colado : {QStringLiteral("-5"), QStringLiteral("1e308"), QStringLiteral("5 kg")}) {
        colar(colado);
        EXPECT_EQ(texto("edtqtde"), QStringLiteral("1,000")) << colado.toStdString();
    }
    colar(QStringLiteral("2,5"));
    EXPECT_EQ(texto("edtqtde"), QStringLiteral("2,5"));
    // From the quantity, three Enters pass price and discount and store the line: 2.5 × 10 =
    // 25,00.
    enter(3);

    const data::Rows v = linhas();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_DOUBLE_EQ(v[0].toDouble("qtde"), 2.5);
    EXPECT_EQ(texto("edtpgto"), QStringLiteral("25,00"));
}

TEST_F(VendaNaTelaTest, GridShowsEveryColumnInTheRoomTheWindowHas)
{
    add_produto(QStringLiteral("DEZ"), 10.0, 10);
    const QString descricao = QStringLiteral("ARROZ BRANCO TIPO 1 1KG");
    dados.shared().exec(QStringLiteral("update produtos set custo=6, descricao=? where ref='DEZ'"), {descricao});
    abrir();
    tela->resize(1366, 768);
    digitar(QStringLiteral("DEZ"));
    enter();
    digitar(QStringLiteral("3"));
    // Two Enters after the quantity keep the price at 10 and reach the discount field.
    enter(2);
    digitar(QStringLiteral("3,33"));
    enter();

    auto* grade = tela->findChild<QTableView*>(QStringLiteral("dbgridprod"));
    const QAbstractItemModel* modelo = grade->model();
    ASSERT_EQ(modelo->rowCount(), 1);
    // Columns are looked up by their header title, so the checks do not depend on column order; a
    // missing title fails the test and yields an empty cell.
    const auto celula = [modelo](const QString& titulo) {
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (modelo->headerData(c, Qt::Horizontal).toString() == titulo)
                return modelo->index(0, c).data().toString();
        ADD_FAILURE() << "no column " << titulo.toStdString();
        return QString();
    };
    EXPECT_EQ(celula(QStringLiteral("Valor R$")), QStringLiteral("10,000"));
    EXPECT_EQ(celula(QStringLiteral("Unit. Liq.")), QStringLiteral("9,667"));
    EXPECT_EQ(celula(QStringLiteral("Tipo")), QStringLiteral("Venda"));
    // The cost of 6 times 3 units is 18,00, and the profit is the net 29.001 less 18, shown as
    // 11,00.
    EXPECT_EQ(celula(QStringLiteral("Custo total")), QStringLiteral("18,00"));
    EXPECT_EQ(celula(QStringLiteral("Lucro total")), QStringLiteral("11,00"));
    EXPECT_EQ(texto("lbqtdetotal"), QStringLiteral("3,00"));

    // Pending events run first, so the resize to 1366x768 and the column sizing are done before
    // any width is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(grade->wordWrap()) << "a description never breaks over two lines";
    // The view column of the description is taken from the model's field list, which assumes the
    // view shows the fields in that order.
    const int colunaDescricao = int(VendaGridModel::campos().indexOf(QStringLiteral("descricao")));
    EXPECT_GE(grade->columnWidth(colunaDescricao), grade->fontMetrics().horizontalAdvance(descricao));
    const QHeaderView* cabecalho = grade->horizontalHeader();
    for (int c = 0; c < cabecalho->count(); ++c) {
        // Every column must fit both its title and the text of its single row.
        EXPECT_GE(cabecalho->sectionSize(c), cabecalho->sectionSizeHint(c)) << "title of column " << c;
        const QString valor = modelo->index(0, c).data().toString();
        EXPECT_GT(cabecalho->sectionSize(c), grade->fontMetrics().horizontalAdvance(valor))
            << "value " << valor.toStdString() << " of column " << c << " shown whole";
    }
    // The header length equal to the viewport width means the columns fill the grid without a
    // horizontal overflow.
    EXPECT_EQ(cabecalho->length(), grade->viewport()->width()) << "the columns take the grid's width, no more";
    EXPECT_EQ(grade->geometry().left(), 10) << "nothing stands left of the grid without tele-delivery";
}

// The label is "2", the scale code padded to five digits, 750 padded to six digits, then a check
// digit; the quantity is derived from 7,50 divided by the price, so focus skips quantity and price
// and lands on the discount.
TEST_F(VendaNaTelaTest, ScaleLabelGoesToTheDiscount)
{
    const data::Row pesado = *dados.shared().query_row(
        QStringLiteral("select codigo, codigo_balanca, venda from produtos where codigo_balanca>0 order by codigo limit 1"));
    abrir();
    const QString etiqueta = core::with_check_digit(
        QStringLiteral("2%1%2").arg(pesado.toInt("codigo_balanca"), 5, 10, QLatin1Char('0')).arg(750, 6, 10, QLatin1Char('0')));
    digitar(etiqueta);
    enter();
    EXPECT_EQ(foco(), campo("edtdescontop"));
    enter();
    const data::Rows v = linhas();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].toInt("codigo"), pesado.toInt("codigo"));
    // The expected quantity is rounded to three decimals the way the field shows it, then read
    // back; for a price of 15 that gives 0,500.
    EXPECT_NEAR(v[0].toDouble("qtde"), core::valor_texto(dec3(7.5 / pesado.toDouble("venda"))), 1e-9);
}

// linhaDaBusca tells the scripted search window which row to return: row 1 for the "PAR-" prefix,
// row 0 for the word "arroz", and no row for the empty Enter.
TEST_F(VendaNaTelaTest, ReferencePrefixAndWordsOpenTheSearch)
{
    add_produto(QStringLiteral("PAR-8"), 1.0);
    add_produto(QStringLiteral("PAR-9"), 2.0);
    abrir();
    janelas.linhaDaBusca = 1;
    vende(QStringLiteral("PAR-"));
    janelas.linhaDaBusca = 0;
    vende(QStringLiteral("arroz"));
    // An empty Enter opens the whole list; Esc there sells nothing and says nothing.
    janelas.linhaDaBusca.reset();
    enter();

    // The three searches each open the product search: the two with text pass a filter, the empty
    // Enter passes none.
    EXPECT_EQ(janelas.abertas, QStringList(3, QStringLiteral("buscaProduto")));
    ASSERT_EQ(janelas.filtrosDaBusca.size(), 3);
    EXPECT_TRUE(janelas.filtrosDaBusca[0].has_value());
    EXPECT_TRUE(janelas.filtrosDaBusca[1].has_value());
    EXPECT_FALSE(janelas.filtrosDaBusca[2].has_value());
    const data::Rows v = linhas();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].toString("ref"), QStringLiteral("PAR-9"));
    EXPECT_TRUE(v[1].toString("descricao").startsWith(QStringLiteral("ARROZ"))) << v[1].toString("descricao").toStdString();
    EXPECT_TRUE(alerts.texts().isEmpty());

    // A text that matches nothing gives exactly the not-found alert.
    vende(QStringLiteral("NADA QUE EXISTA"));
    EXPECT_EQ(alerts.texts(), QStringList{sale::kItemNaoEncontrado});
}

// With KV_formaoperacao = 1, Enter on the code stores the line at once; the prefixes set the
// quantity ("3*"), a discount ("2,5-"), a price ("12,90=") or an amount to spend, so "10/QUATRO"
// buys 10 / 4 = 2,5 units for 10,00.
TEST_F(VendaNaTelaTest, QuickModeSuffixesAndPromotion)
{
    ajusta(QStringLiteral("KV_formaoperacao"), 1);
    add_produto(QStringLiteral("QUATRO"), 4.0);
    const data::Row produto = produto_com_barra(0);
    const data::Row emOferta = produto_com_barra(1);
    // The promotion runs from yesterday 00:00 to tomorrow 23:59 at 1,25, so it is in force at
    // whatever hour the test clock shows.
    dados.shared().exec(QStringLiteral("insert into ofertas (codigo, ref, venda, dti, hi, dtf, hf, ativo) values (?,?,?,?,?,?,?,?)"),
                        {emOferta.toInt("codigo"), emOferta.toString("ref"), 1.25, clock.today().addDays(-1), QTime(0, 0),
                         clock.today().addDays(1), QTime(23, 59), true});
    abrir();
    EXPECT_FALSE(campo("edtdescontop")->isVisible()) << "quick mode hides the discount";

    digitar(QStringLiteral("3*") + produto.toString("barra"));
    enter();
    // The discount prefix is typed without Enter: it only shows the discount field and waits for
    // the barcode that follows.
    digitar(QStringLiteral("2,5-"));
    EXPECT_TRUE(campo("edtdescontop")->isVisible());
    digitar(produto.toString("barra"));
    enter();
    digitar(QStringLiteral("12,90=") + produto.toString("barra"));
    enter();
    digitar(QStringLiteral("10/QUATRO"));
    enter();
    digitar(emOferta.toString("barra"));
    enter();

    const data::Rows v = linhas();
    ASSERT_EQ(v.size(), 5u);
    EXPECT_DOUBLE_EQ(v[0].toDouble("qtde"), 3.0);
    EXPECT_DOUBLE_EQ(v[1].toDouble("descontop"), 2.5);
    EXPECT_DOUBLE_EQ(v[2].toDouble("valor"), 12.9);
    EXPECT_DOUBLE_EQ(v[3].toDouble("qtde"), 2.5);
    EXPECT_DOUBLE_EQ(v[3].toDouble("liquido"), 10.0);
    EXPECT_DOUBLE_EQ(v[4].toDouble("valor"), 1.25);
    EXPECT_TRUE(v[4].toBool("promocao"));
    EXPECT_FALSE(campo("edtdescontop")->isVisible()) << "the discount goes once the line is stored";
}

TEST_F(VendaNaTelaTest, PriceQueryOnlyInQuickMode)
{
    abrir();
    tecla(Qt::Key_F10);
    EXPECT_EQ(alerts.texts(), QStringList{kConsultaPrecoNaoHabilitada});
    EXPECT_EQ(texto("lbdescricao"), kRotuloDescricao);
}

TEST_F(VendaNaTelaTest, PriceQueryShowsThePriceBeforeSelling)
{
    ajusta(QStringLiteral("KV_formaoperacao"), 1);
    const data::Row produto = produto_com_barra(0);
    abrir();
    tecla(Qt::Key_F10);
    EXPECT_EQ(texto("lbdescricao"), kRotuloConsultaPreco);
    // vendeNaConsulta scripts the price window: false only shows the price, true sells the product
    // from it.
    janelas.vendeNaConsulta = false;
    digitar(produto.toString("barra"));
    enter();
    EXPECT_TRUE(linhas().empty());
    EXPECT_EQ(texto("lbdescricao"), kRotuloDescricao) << "one query per F10";

    tecla(Qt::Key_F10);
    janelas.vendeNaConsulta = true;
    digitar(produto.toString("barra"));
    enter();
    EXPECT_EQ(linhas().size(), 1u);
    EXPECT_EQ(janelas.abertas, QStringList(2, QStringLiteral("consultaPreco")));
}

// The second abrir reopens on the same data; the terminal has already entered, so no shift
// question is scripted and the line stored in venda comes back.
TEST_F(VendaNaTelaTest, SaleComesBackAfterARestart)
{
    abrir();
    const data::Row produto = produto_com_barra(0);
    digitar(QStringLiteral("2*"));
    vende(produto.toString("barra"));
    const QString total = texto("edtpgto");
    // Destroying the screen is the restart; nothing of the sale is kept in memory between the two
    // openings.
    tela.reset();

    abrir();
    EXPECT_EQ(tela->findChild<QTableView*>(QStringLiteral("dbgridprod"))->model()->rowCount(), 1);
    EXPECT_EQ(texto("edtpgto"), total);
    EXPECT_EQ(texto("lbqtdetotal"), QStringLiteral("2,00"));
}

TEST_F(VendaNaTelaTest, DescriptionOfOnesOwnAndSerialNumber)
{
    abrir();
    const data::Row produto = produto_com_barra(0);
    digitar(produto.toString("barra"));
    enter();
    // The button moves focus to the description, which accepts a text of the user's own; it is
    // stored without accents in both descricao and descricao_alternativa.
    tela->findChild<QToolButton*>(QStringLiteral("btaltdescricao"))->click();
    ASSERT_EQ(foco(), campo("edtdescricao"));
    digitar(QStringLiteral("AÇÚCAR DA CASA"));
    enter();
    EXPECT_EQ(foco(), campo("edtqtde"));

    // The serial button swaps the label to kRotuloSerie and moves focus to the serial field; Enter
    // there returns to the quantity.
    tela->findChild<QToolButton*>(QStringLiteral("btn_edt_serie"))->click();
    ASSERT_EQ(foco(), campo("edtserie"));
    EXPECT_EQ(texto("lbproduto"), kRotuloSerie);
    digitar(QStringLiteral("SN-123"));
    enter();
    EXPECT_EQ(foco(), campo("edtqtde"));
    digitar(QStringLiteral("2"));
    EXPECT_EQ(texto("lbproduto"), kRotuloProduto) << "a key in the quantity hides the serial field";
    // Quantity, price and discount are walked with Enter, which stores the line.
    enter(3);

    const data::Rows v = linhas();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].toString("descricao"), QStringLiteral("ACUCAR DA CASA"));
    EXPECT_EQ(v[0].toString("descricao_alternativa"), QStringLiteral("ACUCAR DA CASA"));
    EXPECT_EQ(v[0].toString("serie"), QStringLiteral("SN-123"));
    EXPECT_DOUBLE_EQ(v[0].toDouble("qtde"), 2.0);
}

} // namespace
} // namespace kv::app::test
