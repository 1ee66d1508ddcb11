/*
 * Checks stock movements on the produtos table for each kind of movement, applied at once with
 * movimenta and through a closing's journal with movimenta_lote. The move helper runs each case in
 * one of three forms: immediate, journal, or journal after conhece has loaded the products, so the
 * same expectations apply to every path. For the journal forms the helper reads the file back into
 * journal_ and then runs it, which lets tests check the exact text written as well as its effect.
 * Cases cover the date column each kind stamps, composed products that move their components,
 * deleted and missing products, null stock, rounding to five decimals and negative quantities.
 */
#include "data/ledger/movimento_estoque.h"
#include "data/script_runner.h"

#include "support/shop_tables_test.h"

#include <QDir>
#include <QFile>

using kv::data::BatchFile;
using kv::data::MovimentoEstoque;
using Tipo = kv::data::TipoMovimentoEstoque;

namespace {

// The fixed day that every move is stamped with and that date columns are compared against.
const QDate k_hoje(2026, 12, 13);

// Each case runs both ways: at once, and through a closing's journal; the
// journal also with the products read beforehand, as a closing does.
enum class Forma { Imediata, Lote, LoteConhecido };

// Each test gets only the produtos table and the component table prod1, plus the temp folder that
// journals need.
class StockMovementTest : public kv::test::ShopTablesTest {
protected:
    void SetUp() override
    {
        ShopTablesTest::SetUp();
        create_shop_tables({"produtos", "prod1"});
        QDir(dir().path()).mkpath("temp");
    }

    // Leaving apagado out inserts false; a null QVariant stores SQL null, which tests use for
    // products never marked either way.
    void add_product(qint64 codigo, const QVariant& qtde, const QVariant& apagado = false)
    {
        db().exec("insert into produtos (codigo, descricao, qtde, apagado) values (?, 'P', ?, ?)",
                  {codigo, qtde, apagado});
    }

    // Only the immediate form writes directly. The journal forms write to a file, read it back
    // into journal_ and run it only when it is not empty, because running an empty journal raises
    // an error.
    void move(Forma forma, qint64 codigo, Tipo tipo, double qtde, int flagData)
    {
        MovimentoEstoque estoque(db());
        if (forma == Forma::Imediata) {
            estoque.movimenta(codigo, tipo, k_hoje, qtde, flagData);
            return;
        }
        // Loads the moved product plus a code that does not exist, so lookups run from what was
        // read beforehand and not from fresh queries.
        if (forma == Forma::LoteConhecido)
            estoque.conhece({codigo, 999999});
        QString path;
        {
            // Every journal move uses the name of sale 1; each new BatchFile sets the previous
            // file aside, so one move never replays another.
            BatchFile lote(dir().filePath("temp"), kv::data::cupom_batch_name(1));
            estoque.movimenta_lote(codigo, tipo, lote, k_hoje, qtde, flagData);
            path = lote.path();
        }
        journal_ = read_journal(path);
        if (!journal_.isEmpty())
            kv::data::run_script_file(db(), path);
    }

    // A journal that was never created reads back as an empty string, which move treats as nothing
    // to run.
    static QString read_journal(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Dereferences the result with no check, so it may only be called for a product code that
    // exists.
    kv::data::Row product(qint64 codigo)
    {
        return *db().query_row("select qtde, data_ultima_venda, data_ultima_compra, data_ultima_atualizacao "
                              "from produtos where codigo=?", {codigo});
    }

    QString journal_;
};

TEST_P(StockMovementTest, EachKindMovesStockAndStampsItsDate)
{
    struct Case {
        Tipo tipo;
        int flagData;
        double qtde;
        const char* date_column;  // the one date set, or nullptr
    };
    // Stock starts at 10 and each move is 2: a sale leaves 8, an entry makes 12, and both counts
    // set it to 2. A sale stamps its date only with flag 0 and an entry only with flag 1, while
    // counts stamp regardless of the flag; the unknown kind 7 changes nothing.
    const Case cases[] = {
        {Tipo::Venda, 0, 8, "data_ultima_venda"},
        {Tipo::Venda, 1, 8, nullptr},
        {Tipo::Entrada, 1, 12, "data_ultima_compra"},
        {Tipo::Entrada, 0, 12, nullptr},
        {Tipo::Contagem, 0, 2, "data_ultima_atualizacao"},
        {Tipo::Recontagem, 1, 2, "data_ultima_atualizacao"},
        {static_cast<Tipo>(7), 0, 10, nullptr},
    };
    for (Forma forma : {Forma::Imediata, Forma::Lote}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << int(c.tipo) << " flag " << c.flagData << " form "
                                            << int(forma));
            // Reset before each case so that dates stamped by the previous case cannot carry over.
            db().exec("delete from produtos");
            add_product(1, 10.0);
            move(forma, 1, c.tipo, 2, c.flagData);
            const kv::data::Row row = product(1);
            EXPECT_DOUBLE_EQ(row.toDouble("qtde"), c.qtde);
            for (const char* column : {"data_ultima_venda", "data_ultima_compra", "data_ultima_atualizacao"}) {
                if (c.date_column && QString(column) == c.date_column)
                    EXPECT_EQ(row.toDate(column), k_hoje) << column;
                else
                    EXPECT_TRUE(row.isNull(column)) << column;
            }
        }
    }
}

TEST_P(StockMovementTest, ComposedProductMovesItsComponentsAndNotItself)
{
    // Selling 3 of product 100 subtracts 3×2 from component 101 (20 becomes 14) and 3×0.5 from 102
    // (20 becomes 18.5), while 100 keeps its own 5.
    for (Forma forma : {Forma::Imediata, Forma::Lote, Forma::LoteConhecido}) {
        db().exec("delete from produtos");
        db().exec("delete from prod1");
        add_product(100, 5.0);
        add_product(101, 20.0);
        add_product(102, 20.0);
        db().exec("insert into prod1 (produto, codigo, qtde) values (100, 101, 2), (100, 102, 0.5)");
        move(forma, 100, Tipo::Venda, 3, 0);
        EXPECT_DOUBLE_EQ(product(100).toDouble("qtde"), 5.0);
        EXPECT_DOUBLE_EQ(product(101).toDouble("qtde"), 14.0);
        EXPECT_DOUBLE_EQ(product(102).toDouble("qtde"), 18.5);
    }
}

TEST_P(StockMovementTest, DeletedOrMissingProductMovesNothing)
{
    add_product(200, 10.0, true);
    // A null apagado counts as a live product, not a deleted one.
    add_product(201, 10.0, QVariant());  // never marked either way: a live product
    for (Forma forma : {Forma::Imediata, Forma::Lote, Forma::LoteConhecido}) {
        move(forma, 200, Tipo::Venda, 1, 0);
        move(forma, 999, Tipo::Venda, 1, 0);
        // journal_ holds only the last move's text, here the missing product's, so this checks
        // that no statement was written for an unknown code.
        if (forma != Forma::Imediata) {
            EXPECT_TRUE(journal_.isEmpty()) << journal_.toStdString();
        }
        move(forma, 201, Tipo::Venda, 1, 0);
    }
    EXPECT_DOUBLE_EQ(product(200).toDouble("qtde"), 10.0);
    // Product 201 is sold once in each of the three forms: 10 − 3 = 7; product 200 stays
    // untouched.
    EXPECT_DOUBLE_EQ(product(201).toDouble("qtde"), 7.0);
}

TEST_P(StockMovementTest, NullStockBecomesZeroOnlyThroughTheJournal)
{
    add_product(1, QVariant());
    // Null stock minus 2 stays null in SQL, so the immediate update leaves the column null.
    move(Forma::Imediata, 1, Tipo::Venda, 2, 0);
    EXPECT_TRUE(product(1).isNull("qtde"));
    // The journal first turns a null quantity into 0 and then subtracts, leaving −2.
    move(Forma::Lote, 1, Tipo::Venda, 2, 0);
    EXPECT_DOUBLE_EQ(product(1).toDouble("qtde"), -2.0);
}

TEST_P(StockMovementTest, JournalWritesQuantitiesWithFiveDecimals)
{
    add_product(1, 10.0);
    // 0.000004 rounds to 0.00000. The expected text shows the two statements the journal writes
    // per product: the null guard, then the update together with the date stamp.
    move(Forma::Lote, 1, Tipo::Contagem, 0.000004, 0);
    EXPECT_EQ(journal_,
              "update produtos set qtde=0 where codigo=1 and qtde is null;\n"
              "update produtos set qtde=0.00000,data_ultima_atualizacao='2026-12-13' where codigo=1;\n");
    // 2.345675 is written as 2.34568, and that rounded value is what ends up stored.
    move(Forma::Lote, 1, Tipo::Contagem, 2.345675, 0);
    EXPECT_TRUE(journal_.contains("qtde=2.34568,")) << journal_.toStdString();
    EXPECT_DOUBLE_EQ(product(1).toDouble("qtde"), 2.34568);
}

// A returned item sells a negative quantity; "qtde--1" would make the rest of
// the statement a comment and lose the movement.
TEST_P(StockMovementTest, NegativeQuantityIsAddedBack)
{
    add_product(1, 10.0);
    // Each form returns 1.5, so 10 + 1.5 + 1.5 = 13, and the sale date is still stamped.
    for (Forma forma : {Forma::Imediata, Forma::Lote})
        move(forma, 1, Tipo::Venda, -1.5, 0);
    EXPECT_DOUBLE_EQ(product(1).toDouble("qtde"), 13.0);
    EXPECT_EQ(product(1).toDate("data_ultima_venda"), k_hoje);
}

KV_BOTH_ENGINES(StockMovementTest);

} // namespace
