#pragma once
// The sale screen with the real payment screen behind F5, and the means to
// play keys on it once it shows.

#include "tests/app/venda_na_tela.h"

#include "app/princ/janelas_reais.h"
#include "remote/screens/consultas_cadastro_reais.h"
#include "payments/tef_indisponivel.h"
#include "platform/recording_launcher.h"
#include "platform/recording_text_printer.h"

#include <QPushButton>

#include <QTableView>
#include <QTimer>

#include <functional>

namespace kv::app::test {

class PagamentoNaTelaTest : public VendaNaTelaTest {
protected:
    explicit PagamentoNaTelaTest(const std::function<void(const QString& raiz)>& montar = {}) : VendaNaTelaTest(montar) {}

    JanelasDaVenda& janelas_da_tela() override { return reais; }

    // A sale of 70,00 in two lines, for the walk-in consumer or a customer.
    void vende_setenta()
    {
        add_produto(QStringLiteral("TRINTA"), 30.0);
        add_produto(QStringLiteral("QUARENTA"), 40.0);
        abrir();
        vende(QStringLiteral("TRINTA"));
        vende(QStringLiteral("QUARENTA"));
        ASSERT_EQ(linhas().size(), 2u);
        ASSERT_EQ(texto("edtpgto"), QStringLiteral("70,00"));
    }

    // F5, with the keys played on the payment screen once it shows. A
    // screen still open after them is closed so that the test ends.
    void finaliza(const std::function<void(QWidget* pagamento)>& teclas)
    {
        bool abriu = false;
        QTimer::singleShot(0, [&] {
            QWidget* pagamento = QApplication::activeModalWidget();
            if (!pagamento)
                return;
            abriu = true;
            teclas(pagamento);
            if (QApplication::activeModalWidget() == pagamento)
                QMetaObject::invokeMethod(pagamento, "reject");
        });
        tecla(Qt::Key_F5);
        EXPECT_TRUE(abriu) << "the payment screen did not open";
    }

    static void digita(QWidget* pagamento, const char* nome, const QString& texto)
    {
        auto* edit = pagamento->findChild<QLineEdit*>(QLatin1String(nome));
        ASSERT_NE(edit, nullptr) << nome;
        edit->selectAll();
        QTest::keyClicks(edit, texto);
    }

    int cupons() { return dados.shared().scalar(QStringLiteral("select count(*) from cupom")).toInt(); }
    int auditoria() { return dados.shared().scalar(QStringLiteral("select count(*) from pdv2")).toInt(); }

    platform::RecordingLauncher launcher;
    NfceDoTerminal nfce{dados, alerts, clock, host, nullptr};
    platform::RecordingTextPrinter impressora;
    // A terminal without a card client: its card lines are refused.
    payments::CartaoDoTerminal cartao{{dados.local(), dados.shared(), alerts, log, clock, impressora,
                                       dados.arquivos_dados(), dados.terminal_folder(),
                                       [this] { return ativacao.sessao(); }},
                                      std::make_unique<payments::TefIndisponivel>()};
    remote::ConsultasCadastroReais consultas{dados.local(), clock, alerts, {}};
    JanelasReais reais{ativacao, dados, alerts, host, clock, launcher, log, nfce, cartao, consultas};
};

} // namespace kv::app::test
