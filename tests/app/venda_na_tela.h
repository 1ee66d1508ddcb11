#pragma once
// The sale screen on the demo shop, driven by key events on its real fields
// with the windows answered by JanelasRoteirizadas.

#include "app/princ/frmprinc.h"
#include "support/ensure_application.h"
#include "tests/app/demo_terminal.h"
#include "tests/app/janelas_roteirizadas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace kv::app::test {

class VendaNaTelaTest : public ::testing::Test, public DemoTerminal {
protected:
    // On the demo shop, or on the one `montar` sets up.
    explicit VendaNaTelaTest(const std::function<void(const QString& raiz)>& montar = {}) : DemoTerminal(montar) {}

    static void SetUpTestSuite() { kv::test::ensure_application(); }

    void SetUp() override
    {
        alerts.set_unscripted_handler([](const QString& pergunta) { ADD_FAILURE() << "unscripted: " << pergunta.toStdString(); });
    }

    // A `path` setting of the terminal, before the screen opens.
    void ajusta(const QString& coluna, const QVariant& valor)
    {
        dados.local().exec(QStringLiteral("update path set %1=?").arg(coluna), {valor});
    }

    // The screen, active and ready; the first opening opens the shift.
    void abrir()
    {
        if (!ativacao.entrou())
            alerts.answer({true});
        tela = std::make_unique<Tfrmprinc>(ativacao, dados, alerts, log, clock, janelas_da_tela());
        tela->show();
        QApplication::setActiveWindow(tela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        tela->ativar();
        ASSERT_EQ(tela->codigo_saida(), 0);
        alerts.clear();
    }

    QLineEdit* campo(const char* nome) const { return tela->findChild<QLineEdit*>(QLatin1String(nome)); }
    QString texto(const char* nome) const
    {
        if (auto* edit = campo(nome))
            return edit->text();
        return tela->findChild<QLabel*>(QLatin1String(nome))->text();
    }
    QWidget* foco() const { return QApplication::focusWidget(); }

    void digitar(const QString& texto) { QTest::keyClicks(foco(), texto); }
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(foco(), k, m); }
    void enter(int vezes = 1)
    {
        for (int i = 0; i < vezes; ++i)
            tecla(Qt::Key_Return);
    }
    // The code typed and the line walked to its end with Enter (full mode).
    void vende(const QString& codigo)
    {
        digitar(codigo);
        enter(4);
    }

    // The windows the screen opens: the scripted ones unless a test needs
    // the real ones.
    virtual JanelasDaVenda& janelas_da_tela() { return janelas; }

    data::Rows linhas() { return dados.local().query(QStringLiteral("select * from venda order by rowid")); }

    // A product of the demo shop with a barcode and no promotion.
    data::Row produto_com_barra(int deslocamento = 0)
    {
        return *dados.shared().query_row(
            QStringLiteral("select codigo, ref, barra, venda, descricao from produtos where barra<>'' and "
                           "codigo not in (select codigo from ofertas) order by codigo limit 1 offset ?"),
            {deslocamento});
    }

    void add_produto(const QString& ref, double venda, double descontoMaximo = 0)
    {
        const int codigo = dados.shared().scalar(QStringLiteral("select max(codigo)+1 from produtos")).toInt();
        dados.shared().exec(QStringLiteral("insert into produtos (codigo, ref, descricao, un, venda, desconto, qtde, apagado) "
                                           "values (?,?,?,?,?,?,?,?)"),
                            {codigo, ref, QStringLiteral("PRODUTO ") + ref, QStringLiteral("UN"), venda, descontoMaximo,
                             50.0, false});
    }

    AtivacaoTerminal ativacao{ambiente()};
    JanelasRoteirizadas janelas{dados.shared()};
    std::unique_ptr<Tfrmprinc> tela;
};

} // namespace kv::app::test
