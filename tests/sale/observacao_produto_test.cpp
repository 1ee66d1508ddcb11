// The product's observation file goes where the shop's data folder is
// reached: this machine's folder in local mode, the server's file service in
// remote mode, never a local folder that merely has the server's path.

#include "tests/sale/sale_fixture.h"

#include "platform/local_data_folder_files.h"
#include "sale/observacao_produto.h"

#include <QDir>
#include <QFile>

namespace {

using kv::sale::GravacaoObservacao;

class ObservacaoProdutoTest : public kv::test::SaleTest {
protected:
    QString pasta() const { return QDir(dir().path()).filePath("dados"); }
    QVariant produto() { return db().scalar("select produto from produtos where codigo=4"); }
};

TEST_P(ObservacaoProdutoTest, StoredThroughTheDataFolderFilesOrNotAtAll)
{
    add_produto(4, "PAR-8", 1.5, {{"descricao", "PARAFUSO"}});
    const QString arquivo = pasta() + "/" + kv::sale::arquivo_observacao(4);

    // Remote mode: the server's folder happens to exist here too.
    ASSERT_TRUE(QDir().mkpath(pasta()));
    kv::platform::UnreachableDataFolderFiles servidor(pasta());
    EXPECT_EQ(kv::sale::gravar_observacao(db(), servidor, 4, "serve uno"), GravacaoObservacao::ArquivoNaoGravado);
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(produto().isNull()) << "the product waits for its file";
    EXPECT_EQ(kv::sale::ler_observacao(servidor, 4), "");

    kv::platform::LocalDataFolderFiles local(pasta());
    EXPECT_EQ(kv::sale::gravar_observacao(db(), local, 4, "serve uno"), GravacaoObservacao::Gravada);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(kv::sale::ler_observacao(local, 4), "serve uno");
    EXPECT_TRUE(produto().toString().endsWith("serve uno"));
    EXPECT_EQ(kv::sale::gravar_observacao(db(), local, 5, "x"), GravacaoObservacao::ProdutoInexistente);
}

KV_BOTH_ENGINES(ObservacaoProdutoTest);

} // namespace
