#pragma once
// The sale data windows headless on SQLite: ANA logged in, a customer, a
// service, payment forms and plans, and hooks that record what the windows
// ask of the rest of the program.

#include "closing/screens/contexto_dados.h"

#include "support/ensure_application.h"
#include "tests/closing/dados_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kv::test {

class JanelasTest : public DadosTest {
protected:
    static void SetUpTestSuite() { ensure_application(); }

    void SetUp() override
    {
        DadosTest::SetUp();
        insertRow(db(), "funcion", {{"codigo", 7}, {"nome", "ANA"}, {"codenome", "ANA"}, {"senha", "a1"}});
        insertRow(db(), "funcion", {{"codigo", 8}, {"nome", "PEDRO"}});
        db().exec("insert into acessos (codigo, acesso) values (7, 211)");
        insertRow(db(), "cliente", {{"codigo", 1}, {"nome", "CONSUMIDOR"}});
        insertRow(db(), "cliente", {{"codigo", 12}, {"nome", "MARIA SOUZA"}, {"cnpj", "529.982.247-25"},
                                    {"endereco", "RUA A"}, {"numero", "10"}, {"complemento", "AP 2"},
                                    {"bairro", "CENTRO"}, {"cidade", "CANOAS"}, {"uf", "RS"},
                                    {"fone", "5133334444"}});
        insertRow(db(), "servicos", {{"codigo", 4}, {"descricao", "MONTAGEM"}, {"valor", 35}});
        insertRow(db(), "formas", {{"descricao", "DINHEIRO"}, {"evento", 0}, {"atalho", "D"}});
        insertRow(db(), "formas", {{"descricao", "CREDIARIO"}, {"evento", 1}, {"atalho", "C"}});
        insertRow(db(), "formas", {{"descricao", "VALE COMPRAS"}, {"evento", 5}});
        ASSERT_TRUE(login("ANA", "a1"));
        ctx.emplace(ContextoDados{.shared = db(), .local = local(), .sessao = operador(), .alerts = alerts, .clock = clock, .host = host});
        ctx->turno = 3;
        ctx->pasta_terminal = dir().path();
        ctx->idpdv = {"PEDIDO", "OBRA", "", ""};
        ctx->somarVenda = [this] { ++somas; };
    }

    template <typename T = QLineEdit>
    static T* child(QWidget& window, const char* name)
    {
        return window.findChild<T*>(QLatin1String(name));
    }

    static void open(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    static void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // Types into a field from scratch.
    static void retype(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
    }
    // Acts on the modal window the next call opens, once it shows.
    static void in_the_next_window(std::function<void(QWidget*)> act, int tries = 200)
    {
        QTimer::singleShot(5, [act, tries] {
            if (QWidget* modal = QApplication::activeModalWidget())
                act(modal);
            else if (tries > 0)
                in_the_next_window(act, tries - 1);
        });
    }
    static void in_the_next_window(int k)
    {
        in_the_next_window([k](QWidget* modal) { QTest::keyClick(modal, Qt::Key(k)); });
    }

    using ContextoDados = closing::ContextoDados;
    std::optional<ContextoDados> ctx;
    sale::EstadoVenda venda;
    int somas = 0;
};

} // namespace kv::test
