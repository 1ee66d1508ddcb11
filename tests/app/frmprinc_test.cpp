// The sale screen over a demo shop: what it shows once ready, and the grid
// layout it keeps in gridkv.cnf.

#include "app/princ/frmprinc.h"
#include "data/db_error.h"
#include "ui/grid_layout_file.h"
#include "support/ensure_application.h"
#include "tests/app/demo_terminal.h"
#include "tests/app/janelas_roteirizadas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>

#include <optional>

namespace kv::app::test {
namespace {

// DemoTerminal is a base class, so all its members exist before ativacao and janelas below are
// initialized from them.
class FrmprincTest : public ::testing::Test, public DemoTerminal {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    QString arquivo(const QString& nome) const { return QDir(shop.terminal()).filePath(nome); }

    AtivacaoTerminal ativacao{ambiente()};
    JanelasRoteirizadas janelas{dados.shared()};
};

TEST_F(FrmprincTest, ReadyScreenShowsTheEmptySale)
{
    QFile cores(arquivo(Tfrmprinc::arquivo_cores()));
    ASSERT_TRUE(cores.open(QIODevice::WriteOnly));
    // A cl-prefixed name and a plain color name; the assertions below expect them as yellow title
    // text on a navy title background.
    cores.write("<cores><cor_titulo_letra>clYellow</cor_titulo_letra><cor_titulo_fundo>navy</cor_titulo_fundo></cores>");
    cores.close();
    // Answers the one yes/no question activation raises with yes; the refused-shift test answers
    // no to the same question.
    alerts.answer({true});
    Tfrmprinc frmprinc(ativacao, dados, alerts, log, clock, janelas);
    QSignalSpy pronta(&frmprinc, &Tfrmprinc::pronta);

    // One activation should emit pronta once and leave the exit code at 0.
    frmprinc.ativar();

    EXPECT_EQ(pronta.count(), 1);
    EXPECT_EQ(frmprinc.codigo_saida(), 0);
    EXPECT_EQ(frmprinc.windowTitle(), ativacao.titulo());
    EXPECT_EQ(frmprinc.findChild<QLineEdit*>(QStringLiteral("edtpgto"))->text(), QStringLiteral("0,00"));
    const QString operador = frmprinc.findChild<QLabel*>(QStringLiteral("lboperador"))->text();
    EXPECT_TRUE(operador.contains(ativacao.sessao()->nome_vendedor())) << operador.toStdString();
    EXPECT_TRUE(operador.contains(QStringLiteral("Turno: %1").arg(ativacao.turno().turno_numero)));
    auto* titulo = frmprinc.findChild<QLabel*>(QStringLiteral("lbtitulo"));
    EXPECT_EQ(titulo->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    EXPECT_EQ(frmprinc.findChild<QFrame*>(QStringLiteral("pntitulo"))->palette().color(QPalette::Window),
              QColor(QStringLiteral("navy")));
    EXPECT_EQ(frmprinc.findChild<QTableView*>(QStringLiteral("dbgridprod"))->model()->rowCount(), 0);
}

TEST_F(FrmprincTest, RefusedShiftClosesTheScreenWithTheClosingLine)
{
    alerts.answer({false});
    Tfrmprinc frmprinc(ativacao, dados, alerts, log, clock, janelas);
    frmprinc.show();

    frmprinc.ativar();

    EXPECT_FALSE(frmprinc.isVisible());
    // A refused shift hides the screen, sets kSaidaEncerrada and writes the module-closing line
    // last in the terminal log.
    EXPECT_EQ(frmprinc.codigo_saida(), Tfrmprinc::kSaidaEncerrada);
    EXPECT_TRUE(linhas_do_log(shop.terminal()).last().contains(QStringLiteral(":ENCERRADA A EXECUÇÃO DO MÓDULO:")));
}

TEST_F(FrmprincTest, GridLayoutIsSavedOnCloseAndLoadedOnCreation)
{
    {
        Tfrmprinc frmprinc(ativacao, dados, alerts, log, clock, janelas);
        QHeaderView* cabecalho = frmprinc.findChild<QTableView*>(QStringLiteral("dbgridprod"))->horizontalHeader();
        // moveSection works on visual positions and resizeSection on logical indices, so column 2
        // shows first and is 333 wide.
        cabecalho->moveSection(2, 0); // the reference first
        cabecalho->resizeSection(2, 333);
        frmprinc.show();
        // Closing the window saves the grid layout; the block scope then destroys the screen
        // before the file is read.
        frmprinc.close();
    }
    const auto salvo = ler_layout_grid(arquivo(Tfrmprinc::arquivo_grid()));
    ASSERT_TRUE(salvo.has_value());
    // The file holds columns in visual order by field name, so the moved column comes first as ref
    // at 333.
    EXPECT_EQ(salvo->first(), (ColunaGrid{QStringLiteral("ref"), 333}));

    Tfrmprinc reaberto(ativacao, dados, alerts, log, clock, janelas);
    QHeaderView* cabecalho = reaberto.findChild<QTableView*>(QStringLiteral("dbgridprod"))->horizontalHeader();
    // The reopened header shows logical column 2 at visual position 0 again, which proves the
    // layout was loaded on creation.
    EXPECT_EQ(cabecalho->logicalIndex(0), 2);
    EXPECT_EQ(cabecalho->sectionSize(2), 333);
}

// A terminal whose activations end with a step that may fail as the
// database does (the counters re-read waiting on a lock, say).
class FrmprincAtivacaoTest : public ::testing::Test, public DemoTerminal {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    // The constructor body runs after every member below exists, which is fine because the answer
    // is used only when a test calls ativar.
    FrmprincAtivacaoTest() { alerts.answer({true}); }

    std::optional<data::DbError> falha;
    // The hook throws the stored DbError whenever falha is set, and does nothing otherwise.
    GanchosAtivacao ganchos{.entrar_cliente_cartao = [this] {
        if (falha)
            throw *falha;
    }};
    AtivacaoTerminal ativacao{ambiente(ganchos)};
    JanelasRoteirizadas janelas{dados.shared()};
    // Declared after ativacao and janelas because it takes references to both, and before the spy
    // that watches its encerrar signal.
    Tfrmprinc frmprinc{ativacao, dados, alerts, log, clock, janelas};
    QSignalSpy encerrar{&frmprinc, &Tfrmprinc::encerrar};
};

TEST_F(FrmprincAtivacaoTest, OnlyTheFirstActivationEndsTheProgramOnADatabaseError)
{
    frmprinc.ativar();
    ASSERT_EQ(frmprinc.codigo_saida(), 0);

    falha = data::DbError(data::DbError::Kind::LockTimeout, QStringLiteral("update sistema set cupom=cupom"),
                          QStringLiteral("tempo de espera do bloqueio esgotado"));
    alerts.clear();
    frmprinc.ativar();
    // A failure on a later activation is reported in an alert with the database message, while the
    // program keeps running.
    EXPECT_EQ(frmprinc.codigo_saida(), 0) << "the sale goes on";
    EXPECT_EQ(encerrar.count(), 0);
    ASSERT_FALSE(alerts.events().isEmpty());
    EXPECT_TRUE(alerts.events().last().second.contains(QStringLiteral("tempo de espera do bloqueio esgotado")))
        << alerts.events().last().second.toStdString();

    // Once the lock is free the next activation goes through as usual.
    falha.reset();
    frmprinc.ativar();
    EXPECT_EQ(frmprinc.codigo_saida(), 0);
}

TEST_F(FrmprincAtivacaoTest, AFirstActivationThatFailsEndsTheProgram)
{
    // The same kind of failure on the first activation sets kSaidaEncerrada and emits encerrar
    // exactly once.
    falha = data::DbError(data::DbError::Kind::Statement, QStringLiteral("select 1"), QStringLiteral("falhou"));
    frmprinc.ativar();
    EXPECT_EQ(frmprinc.codigo_saida(), Tfrmprinc::kSaidaEncerrada);
    EXPECT_EQ(encerrar.count(), 1);
}

TEST(GridLayoutFile, UnreadableFilesGiveNoLayout)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("gridkv.cnf"));
    // A missing file gives no layout, just as each bad content below does.
    EXPECT_EQ(ler_layout_grid(arquivo), std::nullopt);
    // The cases are non-JSON bytes, colunas that is not an array, a negative width, and a column
    // without its field name.
    for (const QByteArray& conteudo : {QByteArray("lixo \xff\xfe"), QByteArray("{\"colunas\":3}"),
                                       QByteArray("{\"colunas\":[{\"campo\":\"qtde\",\"largura\":-5}]}"),
                                       QByteArray("{\"colunas\":[{\"largura\":50}]}")}) {
        QFile file(arquivo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(conteudo);
        file.close();
        EXPECT_EQ(ler_layout_grid(arquivo), std::nullopt) << conteudo.toStdString();
    }
}

} // namespace
} // namespace kv::app::test
