// A shop set up only with kv-admin's commands, in the order a new shop runs
// them (no demo data): the operator it was given logs in on the sale screen
// and closes a cash sale, on each engine.

#include "tests/app/pagamento_na_tela.h"

#include "support/engines.h"
#include "support/pg_scratch.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace kv::app::test {
namespace {

const QString kUsuario = QStringLiteral("ANA");
const QString kSenha = QStringLiteral("s3nh@");

// The shop's server, there before the shop is set up: a scratch PostgreSQL
// database in the PostgreSQL case, a data folder in the SQLite one.
class ServidorDaLoja {
protected:
    ServidorDaLoja()
    {
        if (::testing::WithParamInterface<data::Engine>::GetParam() != data::Engine::PostgreSQL)
            return;
        banco_ = std::make_unique<kv::test::PgScratch>();
        // A counter on a server's shop reaches the files beside the data
        // through the file service, under the default name of the folder.
        servico_ = std::make_unique<ServicoDeArquivos>(servida_.path(), QStringLiteral("c:\\norvex\\ql77-r\\dados"));
        qputenv("KV_PORTA_SERVICO_ARQUIVOS", QByteArray::number(servico_->porta()));
    }
    ~ServidorDaLoja() { qunsetenv("KV_PORTA_SERVICO_ARQUIVOS"); }

    // The commands of a new shop, each of which must succeed.
    void montar(const QString& raiz)
    {
        const QString pastaDados = QDir(raiz).filePath(QStringLiteral("dados"));
        const QString terminal = QDir(raiz).filePath(QStringLiteral("terminal"));
        const QString arquivoSenha = QDir(raiz).filePath(QStringLiteral("senha.txt"));
        const QString produtos = QDir(raiz).filePath(QStringLiteral("produtos.csv"));
        grava(arquivoSenha, kSenha.toUtf8());
        QFile::setPermissions(arquivoSenha, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        grava(produtos, "codigo;ref;descricao;un;venda;qtde\n1;MART;MARTELO UNHA 27MM;UN;35,50;10\n");

        const QStringList loja = onde(pastaDados);
        const QStringList identidade{"--cnpj",     "11222333000181", "--razao",  "Ferragem Exemplo Ltda",
                                     "--fantasia", "Ferragem Exemplo", "--endereco", "Rua das Flores",
                                     "--numero",   "100",            "--bairro", "Centro",
                                     "--cidade",   "Campinas",       "--uf",     "SP",
                                     "--ibge",     "3509502",        "--cep",    "13010-000",
                                     "--ie",       "110042490114",   "--crt",    "1"};
        roda(QStringList{"init-shop"} + loja + identidade);
        roda(QStringList{"init-terminal", "--dir", terminal} +
             (banco_ ? loja : QStringList{"--shop-dir", pastaDados}));
        roda(QStringList{"operator", "add"} + loja +
             QStringList{"--nome", "Ana Souza", "--usuario", kUsuario, "--papel", "gerente", "--senha-file",
                         arquivoSenha});
        roda(QStringList{"import-products"} + loja + QStringList{produtos});
    }

private:
    // Where the shop lives, for kv-admin. The server's password stays off
    // the command line: kv-admin and the terminal read PGPASSWORD.
    QStringList onde(const QString& pastaDados) const
    {
        if (!banco_)
            return {QStringLiteral("--dir"), pastaDados};
        return {QStringLiteral("--postgres"), QStringLiteral("host=%1 port=%2 user=%3 dbname=%4 sslmode=disable")
                                                  .arg(banco_->host())
                                                  .arg(banco_->port())
                                                  .arg(banco_->user(), banco_->database())};
    }

    static void grava(const QString& arquivo, const QByteArray& conteudo)
    {
        QFile file(arquivo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(conteudo);
    }

    static void roda(const QStringList& comando)
    {
        const Execucao admin = executar(QStringLiteral("kv-admin"), comando);
        ASSERT_EQ(admin.codigo, 0) << comando.join(u' ').toStdString() << ": " << admin.erro.toStdString();
    }

    std::unique_ptr<kv::test::PgScratch> banco_;
    QTemporaryDir servida_;
    std::unique_ptr<ServicoDeArquivos> servico_;
};

class LojaNovaTest : public ServidorDaLoja,
                     public PagamentoNaTelaTest,
                     public ::testing::WithParamInterface<data::Engine> {
protected:
    LojaNovaTest() : PagamentoNaTelaTest([this](const QString& raiz) { montar(raiz); }) {}
};

TEST_P(LojaNovaTest, TheOperatorItWasGivenLogsInAndClosesACashSale)
{
    operadores.prompt.digita(kUsuario, kSenha);
    abrir();
    EXPECT_EQ(operadores.prompt.pendentes(), 0);
    const int ana = dados.shared()
                        .scalar(QStringLiteral("select codigo from funcion where codenome=?"), {kUsuario})
                        .toInt();
    EXPECT_EQ(ativacao.sessao()->quemfez(), ana);

    vende(QStringLiteral("MART"));
    ASSERT_EQ(linhas().size(), 1u) << alerts.texts().join(u'\n').toStdString();
    EXPECT_EQ(texto("edtpgto"), QStringLiteral("35,50"));

    finaliza([&](QWidget* pagamento) {
        QTimer::singleShot(0, [&] {
            QApplication::processEvents();
            if (QWidget* janela = QApplication::activeModalWidget(); janela && janela != pagamento)
                QTest::keyClick(janela, Qt::Key_Escape);
        });
        digita(pagamento, "edtpgto", QStringLiteral("50d"));
        QTest::keyClick(pagamento->findChild<QLineEdit*>(QStringLiteral("edtpgto")), Qt::Key_F12);
    });

    const std::optional<data::Row> cupom = dados.shared().query_row(QStringLiteral("select * from cupom"));
    ASSERT_TRUE(cupom.has_value()) << alerts.texts().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(cupom->toDouble("total"), 35.5);
    EXPECT_EQ(dados.shared().scalar(QStringLiteral("select qtde from produtos where codigo=1")).toDouble(), 9.0);
    EXPECT_TRUE(linhas().empty());
}

KV_BOTH_ENGINES(LojaNovaTest);

} // namespace
} // namespace kv::app::test
