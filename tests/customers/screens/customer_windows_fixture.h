#pragma once
// The customer windows on SQLite, headless: a small register, an operator
// whose password window answers from a script, recorded alerts and
// launches, and a way to act on a modal window once it is on screen.

#include "customers/screens/contexto_clientes.h"
#include "platform/recording_launcher.h"

#include "support/ensure_application.h"
#include "support/quando_abrir.h"
#include "tests/customers/customers_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace kv::test {

class CustomerWindowsTest : public CustomersTest {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    void SetUp() override
    {
        CustomersTest::SetUp();
        add_cliente(2, "ANA PAULA");
        add_cliente(3, "MARIA SILVA", {{"cnpj", "333"}, {"pagina", "www.maria.com.br"}});
        add_cliente(4, "MARCOS", {{"cnpj", "111"}});
        add_cliente(5, "JOSE DA SILVA", {{"cnpj", "222"}});
        // Who may open the registry editor.
        insertRow(db(), "funcion", {{"codigo", 8}, {"nome", "GERENTE"}, {"codenome", "ger"}, {"senha", "2"}});
        insertRow(db(), "acessos", {{"codigo", 8}, {"acesso", 200}});
        ASSERT_TRUE(QDir().mkpath(pastaDados() + "/documentos"));
    }

    QString pasta_terminal() const { return dir().path(); }
    QString pastaDados() const { return dir().filePath("dados"); }

    customers::ContextoClientes& ctx()
    {
        if (!ctx_)
            ctx_.emplace(db(), operador(), alerts, launcher_, pasta_terminal(), pastaDados());
        return *ctx_;
    }

    // The codes the grid shows, in order, and the current one.
    static QList<int> codigos(QWidget* janela)
    {
        const auto* grade = janela->findChild<QAbstractItemView*>("dbgridcli");
        QList<int> lista;
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
            lista << grade->model()->index(linha, 0).data().toInt();
        return lista;
    }
    static int atual(QWidget* janela)
    {
        const auto* grade = janela->findChild<QAbstractItemView*>("dbgridcli");
        return grade->currentIndex().siblingAtColumn(0).data().toInt();
    }
    static void tecla(QWidget* janela, Qt::Key key)
    {
        QTest::keyClick(janela->findChild<QAbstractItemView*>("dbgridcli"), key);
    }
    static void digita(QWidget* janela, const QString& texto)
    {
        QTest::keyClicks(janela->findChild<QAbstractItemView*>("dbgridcli"), texto);
    }

    platform::RecordingLauncher launcher_;
    std::optional<customers::ContextoClientes> ctx_;
};

} // namespace kv::test
