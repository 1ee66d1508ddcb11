/*
 * Builds the scratch shop that each search-window test starts from, along with helpers to add rows
 * and to act on modal windows. SetUp creates the tables and the dados and terminal folders, then
 * builds ContextoBusca last, after everything it reads exists.
 */
#include "tests/sale/screens/busca_fixture.h"

#include "data/dialect.h"

#include "support/ensure_application.h"

#include <QTimer>

namespace kv::test {

void BuscaTest::SetUp()
{
    ShopTablesTest::SetUp();
    ensure_application();
    create_shop_tables({"produtos", "ofertas", "prod2", "prod4", "servicos", "listadecompras", "integra"});
    QDir().mkpath(pastaDados());
    QDir().mkpath(pasta_terminal());
    contexto_.emplace(
        sale::ContextoBusca{db(), alerts_, host_, clock_, arquivos_, 7, pastaDados(), pasta_terminal(), false, {}, {}});
}

void BuscaTest::inserir(const QString& tabela, const QVariantMap& valores)
{
    QStringList colunas;
    for (const QString& coluna : valores.keys())
        colunas << db().dialect().quote(coluna);
    // Placeholders bind every value, so quotes in test data need no escaping. QVariantMap gives
    // keys and values in the same order, which keeps each column with its value.
    const QStringList marcas(valores.size(), QStringLiteral("?"));
    db().exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(tabela, colunas.join(u','), marcas.join(u',')),
              valores.values());
}

void BuscaTest::produto(int codigo, const QString& ref, const QString& descricao, QVariantMap extra)
{
    extra.insert(QStringLiteral("codigo"), codigo);
    extra.insert(QStringLiteral("ref"), ref);
    extra.insert(QStringLiteral("descricao"), descricao);
    // Stock defaults to 10, so a product counts as in stock unless the case sets qtde.
    if (!extra.contains(QStringLiteral("qtde")))
        extra.insert(QStringLiteral("qtde"), 10.0);
    inserir(QStringLiteral("produtos"), extra);
}

void na_proxima_janela(std::function<void(QWidget*)> agir)
{
    // The zero timer fires once the event loop turns, which happens inside exec() of the window
    // that the next action opens. It therefore has to be set before that action.
    QTimer::singleShot(0, [agir = std::move(agir)] {
        QWidget* janela = QApplication::activeModalWidget();
        ASSERT_NE(janela, nullptr) << "no modal window open";
        agir(janela);
    });
}

} // namespace kv::test
