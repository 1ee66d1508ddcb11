#include "fiscal/screens/frmanular.h"
#include "fiscal/screens/frmbuscapasta.h"
#include "fiscal/screens/frmgerenciadornfce.h"
#include "fiscal/emissao/registro_nfce4.h"
#include "platform/scripted_alerts.h"
#include "ui/funcao_indisponivel.h"

#include "support/ensure_application.h"
#include "support/scripted_operators.h"
#include "support/shop_tables_test.h"
#include "tests/fiscal/emissao/nfce_pendente_test.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

namespace kv::fiscal::test {
namespace {

const QString kChaveA = QStringLiteral("35260111222333000181650010000000101000000101");
const QString kChaveB = QStringLiteral("35260111222333000181650010000000111000000111");
const QString kChaveC = QStringLiteral("35260111222333000181650010000000121000000121");

class GerenciadorNfceTest : public NfcePendenteTest {
protected:
    static void SetUpTestSuite()
    {
        NfcePendenteTest::SetUpTestSuite();
        kv::test::ensure_application();
    }

    void SetUp() override
    {
        NfcePendenteTest::SetUp();
        kv::test::create_tables(loja(), {"nfce1", "nfce2", "nfce3", "funcion", "acessos"});
        operadores_.emplace(loja(), alertas);
        sessao_.emplace(operadores_->session(false));
        alertas.set_unscripted_handler([](const QString& q) { ADD_FAILURE() << "unexpected question: " << q.toStdString(); });
    }

    ContextoGerenciadorNfce ctx()
    {
        ContextoGerenciadorNfce c(contexto(), arquivos(), *sessao_, alertas, trabalho.path());
        c.computador = QStringLiteral("CAIXA01");
        c.cnpj = QStringLiteral("11.222.333/0001-81");
        c.razao = QStringLiteral("MERCEARIA BOA VISTA LTDA");
        c.motivoCancelamento = QStringLiteral("VENDA NAO CONCLUIDA NO CAIXA");
        c.salvar_como = [this](QWidget*, const QString&, const QString&) { return salvarComo; };
        return c;
    }

    static QTableWidget* grade(QWidget& w) { return w.findChild<QTableWidget*>(QStringLiteral("gridnfce")); }

    // Puts the cursor on the row of the document number.
    static void selecionar(Tfrmgerenciadornfce& frm, qint64 nfceNumero)
    {
        for (int r = 0; r < grade(frm)->rowCount(); ++r)
            if (grade(frm)->item(r, 1)->text() == QString::number(nfceNumero))
                grade(frm)->setCurrentCell(r, 0);
    }

    static QColor fundo(Tfrmgerenciadornfce& frm, qint64 nfceNumero)
    {
        selecionar(frm, nfceNumero);
        return grade(frm)->item(grade(frm)->currentRow(), 0)->background().color();
    }

    bool existe(qint64 numero) { return loja().scalar("select count(*) from nfce where numero=?", {numero}).toInt() == 1; }

    platform::ScriptedAlerts alertas;
    QTemporaryDir trabalho;
    QString salvarComo;

private:
    std::optional<kv::test::ScriptedOperators> operadores_;
    std::optional<data::OperatorSession> sessao_;
};

TEST_P(GerenciadorNfceTest, FiltersTheMonthBySituationAndNameWithTotalsAndColours)
{
    const qint64 a = linha(10, {{"NFCe_Transmitida", true}, {"total_vl_prod", 10.0}, {"destinatario_nome", "MARIA SOUZA"}});
    const qint64 b = linha(11, {{"NFCe_Transmitida", true}, {"nfce_cancelada", true}, {"total_vl_prod", 20.0}});
    linha(12, {{"NFCE_Emitida_em_Contingencia", true}, {"total_vl_prod", 5.0}, {"destinatario_nome", "JOSE"}});
    linha(13, {{"NFCE_Numero_Inutilizado", true}});
    linha(14);
    linha(15, {{"NFCe_Transmitida", true}, {"total_vl_prod", 99.0}, {"nfce_data_emissao", relogio.today().addMonths(-1)}});
    kv::test::insertRow(loja(), "nfce2", {{"numero", a}, {"forma", "DINHEIRO"}, {"valor", 10.0}});
    kv::test::insertRow(loja(), "nfce2", {{"numero", b}, {"forma", "CARTAO"}, {"valor", 20.0}});

    Tfrmgerenciadornfce frm(ctx());
    EXPECT_EQ(grade(frm)->rowCount(), 5);
    EXPECT_EQ(frm.findChild<QLabel*>("lbtotal")->text(), QStringLiteral("35,00"));
    EXPECT_EQ(frm.findChild<QTableWidget*>("gridformas")->rowCount(), 2);
    EXPECT_EQ(fundo(frm, 11), QColor(Qt::yellow));
    EXPECT_EQ(fundo(frm, 12), QColor(255, 200, 120));
    EXPECT_EQ(fundo(frm, 13), QColor(Qt::gray));
    selecionar(frm, 14);
    EXPECT_EQ(grade(frm)->item(grade(frm)->currentRow(), 0)->foreground().color(), QColor(Qt::red));

    struct Caso {
        SituacaoFiltro situacao;
        QString nome;
        int linhas;
    };
    for (const Caso& c : {Caso{SituacaoFiltro::Canceladas, {}, 1}, Caso{SituacaoFiltro::Enviadas, {}, 1},
                          Caso{SituacaoFiltro::NaoEnviadas, {}, 3}, Caso{SituacaoFiltro::Todas, "sou'za", 0},
                          Caso{SituacaoFiltro::Todas, "souza", 1}}) {
        frm.findChild<QComboBox*>("cbsituacao")->setCurrentIndex(int(c.situacao));
        frm.findChild<QLineEdit*>("edtnome")->setText(c.nome);
        frm.btaplicarClick();
        EXPECT_EQ(grade(frm)->rowCount(), c.linhas) << int(c.situacao) << c.nome.toStdString();
    }
}

TEST_P(GerenciadorNfceTest, AnInvalidDateBecomesTheMonthsBound)
{
    Tfrmgerenciadornfce frm(ctx());
    auto* inicio = frm.findChild<QLineEdit*>("edtdtinicial");
    inicio->setText("31/02/2026");
    frm.btaplicarClick();
    EXPECT_EQ(inicio->text(), QDate(relogio.today().year(), relogio.today().month(), 1).toString("dd/MM/yyyy"));
}

TEST_P(GerenciadorNfceTest, OnlyADocumentThatNeverLeftIsDeletedAndTheDeletionIsLogged)
{
    const qint64 transmitida = linha(20, {{"NFCe_Transmitida", true}});
    const qint64 contingencia = linha(21, {{"NFCE_Emitida_em_Contingencia", true}});
    const qint64 pendente = linha(22, {{"destinatario_nome", "JOSE"}});
    registrar_nfce4(loja(), pendente, {9999, "sem resposta", kObsTransmissaoNormal, {}}, relogio.now());

    Tfrmgerenciadornfce frm(ctx());
    for (qint64 n : {20, 21}) {
        selecionar(frm, n);
        frm.btapagarClick();
    }
    EXPECT_TRUE(existe(transmitida));
    EXPECT_TRUE(existe(contingencia));

    selecionar(frm, 22);
    alertas.answer({true});
    frm.findChild<QPushButton*>("btapagar")->click();
    EXPECT_FALSE(existe(pendente));
    EXPECT_EQ(loja().scalar("select count(*) from nfce4 where numero=?", {pendente}).toInt(), 0);
    EXPECT_EQ(alertas.texts(), (QStringList{QStringLiteral("A NFCe foi transmitida ou inutilizada. Não é possível excluir !"),
                                            QStringLiteral("A NFCe foi emitida em contingência e deve ser transmitida. Não é possível excluir !"),
                                            QStringLiteral("A NFCe não transmitida será excluída ?!")}));
    const QStringList logs = QDir(pasta_dados() + "/logs").entryList({"nfce-apagar-*.txt"});
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].startsWith(QStringLiteral("nfce-apagar-%1-").arg(pendente)));
    QFile log(pasta_dados() + "/logs/" + logs[0]);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).startsWith("NFCe 22 do cliente JOSE foi apagada"));
}

TEST_P(GerenciadorNfceTest, ArchivingTogglesOnlyARowThatIsNotFinal)
{
    linha(30, {{"NFCe_Transmitida", true}});
    const qint64 pendente = linha(31);
    Tfrmgerenciadornfce frm(ctx());

    selecionar(frm, 30);
    frm.btarquivarClick();
    selecionar(frm, 31);
    alertas.answer({true, true});
    frm.btarquivarClick();
    EXPECT_TRUE(ler_linha_nfce(loja(), pendente)->arquivada);
    frm.btarquivarClick();
    EXPECT_FALSE(ler_linha_nfce(loja(), pendente)->arquivada);
    EXPECT_EQ(alertas.texts(), (QStringList{QStringLiteral("O documento foi emitido normalmente !!"),
                                            QStringLiteral("O documento selecionado será desativado para tratamento automático ?!"),
                                            QStringLiteral("O documento selecionado será reativado para tratamento automático ?!")}));
}

TEST_P(GerenciadorNfceTest, CsvKeepsItsColumnsWhateverTheNames)
{
    linha(40, {{"destinatario_nome", "BAR \"DO ZE\"; LTDA"}, {"total_vl_prod", 1234.5}});
    Tfrmgerenciadornfce frm(ctx());
    salvarComo = trabalho.filePath("nfce");
    frm.btexportarcsvClick();

    QFile csv(trabalho.filePath("nfce.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(csv.readAll()).split("\r\n");
    EXPECT_TRUE(linhas[0].startsWith("Ordem;NFCe Nro.;Série;Data;Hora;Cliente;Nome;Produtos R$;"));
    EXPECT_TRUE(linhas[1].contains(";\"BAR \"\"DO ZE\"\"; LTDA\";1.234,50;")) << linhas[1].toStdString();
    EXPECT_EQ(alertas.texts().last(), "Os dados foram exportados para " + trabalho.filePath("nfce.csv"));
}

QStringList nomes_no_zip(const QString& arquivo)
{
    QStringList nomes;
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z)
        return {QStringLiteral("(zip ilegível)")};
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        nomes << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    zip_discard(z);
    return nomes;
}

TEST_P(GerenciadorNfceTest, TheAccountantsPackageHoldsOnlyTheDocumentsThatStand)
{
    const auto autorizada = [&](qint64 n, const QString& chave, const QVariantMap& mais) {
        QVariantMap c{{"NFCe_Transmitida", true},
                      {"arquivo_XML_Enviado", pasta().gravar_autorizada(chave, "<nfeProc/>")}};
        c.insert(mais);
        return linha(n, c);
    };
    const qint64 vale = autorizada(50, kChaveA, {});
    autorizada(51, kChaveB, {{"nfce_cancelada", true}});
    autorizada(52, kChaveC, {{"NFCe_Denegada", true}});
    linha(53);
    kv::test::insertRow(loja(), "nfce2", {{"numero", vale}, {"forma", "DINHEIRO"}, {"valor", 12.5}});

    QStringList anexos;
    QString assunto;
    ContextoGerenciadorNfce c = ctx();
    c.email_contabilidade = [&](QWidget*, const QStringList& a, const QString& s) {
        anexos = a;
        assunto = s;
    };
    Tfrmgerenciadornfce frm(c);
    frm.btcontabilidadeClick();

    const auto [inicio, fim] = mes_de(relogio.today());
    const QString zip = trabalho.filePath("XML_NFCe_11222333000181_" + inicio.toString("yyyy-MM-dd") + "_"
                                          + fim.toString("yyyy-MM-dd") + ".zip");
    EXPECT_EQ(anexos, (QStringList{zip, trabalho.filePath("formas.txt")}));
    EXPECT_EQ(assunto, "Arquivos XML de NFCe - 11.222.333/0001-81 MERCEARIA BOA VISTA LTDA");
    EXPECT_EQ(nomes_no_zip(zip), QStringList{kChaveA + ".xml"});
    QFile formas(trabalho.filePath("formas.txt"));
    ASSERT_TRUE(formas.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(formas.readAll());
    EXPECT_TRUE(texto.contains("DINHEIRO                      12,50")) << texto.toStdString();
    EXPECT_EQ(frm.windowTitle(), "Gerenciamento de NFCe ");
}

TEST_P(GerenciadorNfceTest, FunctionsOfOtherPartsSayWhenTheyAreMissing)
{
    linha(60);
    const qint64 autorizada = linha(61, {{"NFCe_Transmitida", true}, {"arquivo_XML_Enviado", kChaveA + ".xml"}});
    Tfrmgerenciadornfce frm(ctx());
    selecionar(frm, 60);
    frm.btemailClick();
    selecionar(frm, 61);
    frm.btemailClick();
    frm.btcontabilidadeClick();
    EXPECT_EQ(alertas.texts(), (QStringList{QStringLiteral("NFCe não transmitida, impossível enviar email!"),
                                            app::kFuncaoIndisponivel, QStringLiteral("XML não encontrados, fora do pacote:"),
                                            app::kFuncaoIndisponivel}));
    EXPECT_TRUE(existe(autorizada));
}

TEST_P(GerenciadorNfceTest, CancellingWithF6AndPrintingTheEvent)
{
    const SignedNfce nfce = nfce_assinada();
    const qint64 numero = linha_autorizada(nfce);
    QByteArray evento;
    ContextoGerenciadorNfce c = ctx();
    c.imprimir_evento = [&](QWidget*, const QByteArray& xml) { evento = xml; };
    Tfrmgerenciadornfce frm(c);
    selecionar(frm, numero_da_chave(nfce.chave));

    alertas.answer({true, true});
    QTest::keyClick(grade(frm), Qt::Key_F6);

    EXPECT_TRUE(ler_linha_nfce(loja(), numero)->cancelada);
    EXPECT_TRUE(evento.contains("<procEventoNFe"));
    ASSERT_EQ(alertas.texts().size(), 2);
    EXPECT_EQ(alertas.texts()[1], "NF cancelada. " + loja().scalar("select protocolo from nfce4 where numero=? and obs=?",
                                                                    {numero, kObsPedidoCancelamento}).toString()
                                      + " Imprimir evento ?!");
}

TEST_P(GerenciadorNfceTest, TheReceiptOfAStandingSaleIsCancelledOnlyWhenTheOperatorSays)
{
    const SignedNfce nfce = nfce_assinada();
    ASSERT_EQ(cliente().autorizar(nfce.xml, 1).retorno.cStat, 100);
    const qint64 numero = linha_com_xml(nfce, {{"NFCE_Numero_da_Venda", 80}});
    kv::test::insertRow(loja(), "cupom", {{"numero", 80}});
    Tfrmgerenciadornfce frm(ctx());
    selecionar(frm, numero_da_chave(nfce.chave));

    alertas.answer({false});
    frm.btprocessarpendenciaClick();

    EXPECT_EQ(pedidos(sim::SefazService::RecepcaoEvento), 0);
    const auto l = ler_linha_nfce(loja(), numero);
    EXPECT_TRUE(l->transmitida);
    EXPECT_FALSE(l->cancelada);
    EXPECT_EQ(alertas.texts().last(), "A NFCe está autorizada e não foi cancelada !!");
}

TEST_P(GerenciadorNfceTest, AContingencyRowIsTransmittedFromTheManager)
{
    const SignedNfce nfce = nfce_assinada(TipoEmissao::ContingenciaOffline);
    const qint64 numero = linha_com_xml(nfce, {{"NFCE_Emitida_em_Contingencia", true}});
    Tfrmgerenciadornfce frm(ctx());
    selecionar(frm, numero_da_chave(nfce.chave));
    frm.btprocessarpendenciaClick();
    EXPECT_TRUE(ler_linha_nfce(loja(), numero)->transmitida);
    EXPECT_EQ(alertas.texts(), QStringList{"A NFCe foi transmitida !!"});
    EXPECT_EQ(frm.windowTitle(), "Gerenciamento de NFCe ");
}

TEST_P(GerenciadorNfceTest, ExportsTheStoredXmlOfOneRowOrOfEveryRowInView)
{
    linha(70, {{"NFCe_Transmitida", true}, {"arquivo_XML_Enviado", pasta().gravar_autorizada(kChaveA, "<nfeProc>A</nfeProc>")}});
    linha(71, {{"NFCe_Transmitida", true}, {"arquivo_XML_Enviado", pasta().gravar_autorizada(kChaveB, "<nfeProc>B</nfeProc>")}});
    linha(72);
    QTemporaryDir destino;
    QStringList propostos;
    ContextoGerenciadorNfce c = ctx();
    c.salvar_como = [&](QWidget*, const QString& proposto, const QString&) {
        propostos << proposto;
        return salvarComo;
    };
    c.escolher_pasta = [&](QWidget*) { return destino.path(); };
    Tfrmgerenciadornfce frm(c);

    selecionar(frm, 72);
    QTest::keyClick(grade(frm), Qt::Key_F8);
    selecionar(frm, 70);
    QTest::keyClick(grade(frm), Qt::Key_F8);  // no name given
    salvarComo = destino.filePath("uma.xml");
    QTest::keyClick(grade(frm), Qt::Key_F8);
    EXPECT_EQ(propostos.value(0), trabalho.filePath("NFCe-000070.xml"));
    QFile uma(destino.filePath("uma.xml"));
    ASSERT_TRUE(uma.open(QIODevice::ReadOnly));
    EXPECT_EQ(uma.readAll(), "<nfeProc>A</nfeProc>");

    QTest::keyClick(grade(frm), Qt::Key_F9);
    EXPECT_TRUE(QFile::exists(destino.filePath(kChaveA + ".xml")));
    EXPECT_TRUE(QFile::exists(destino.filePath(kChaveB + ".xml")));
    EXPECT_EQ(alertas.texts(), (QStringList{"O arquivo XML não está catalogado !", "O nome do arquivo não foi informado !",
                                            "2 arquivos exportados para " + destino.path()}));
}

TEST_P(GerenciadorNfceTest, TheDocumentsGridKeepsItsColumnsBetweenRuns)
{
    {
        Tfrmgerenciadornfce frm(ctx());
        grade(frm)->horizontalHeader()->moveSection(6, 0);  // "Nome" first
    }
    ASSERT_TRUE(QFile::exists(trabalho.filePath("gridnfce.cnf")));
    Tfrmgerenciadornfce denovo(ctx());
    EXPECT_EQ(grade(denovo)->horizontalHeader()->logicalIndex(0), 6);
}

TEST(BuscaPastaTest, OpensOnTheFolderItIsGiven)
{
    kv::test::ensure_application();
    QTemporaryDir pasta;
    Tfrmbuscapasta janela(pasta.path());
    EXPECT_EQ(janela.selecionada(), pasta.path());
}

INSTANTIATE_TEST_SUITE_P(SQLite, GerenciadorNfceTest, ::testing::Values(data::Engine::SQLite), kv::test::engine_name);

class AnularTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }
    platform::ScriptedAlerts alertas;
};

TEST_F(AnularTest, TheJustificationMustBeLongerThanFifteenCharacters)
{
    QList<qint64> pedidos;
    Tfrmanular frm(alertas, [&](qint64 n) {
        pedidos << n;
        DesfechoNfce d;
        d.ok = true;
        return d;
    });
    QTest::keyClicks(frm.findChild<QLineEdit*>("edtnumero"), "123");
    auto* justificativa = frm.findChild<QLineEdit*>("edtjustificativa");
    QTest::keyClicks(justificativa, "\"NUMERO PULADO 15");
    EXPECT_EQ(justificativa->text(), "NUMERO PULADO 15");  // the quote is not taken
    justificativa->setText("NUMERO PULADO 1");             // exactly 15 characters
    frm.btinutilizarClick();
    EXPECT_TRUE(pedidos.isEmpty());
    justificativa->setText("NUMERO PULADO 16");
    frm.btinutilizarClick();
    EXPECT_EQ(pedidos, QList<qint64>{123});
    EXPECT_EQ(alertas.texts(), (QStringList{"Falta dados para realizar a operação !!", "O Número foi inutilizado !!"}));
}

}  // namespace
}  // namespace kv::fiscal::test
