#include "documents/screens/frmbuscaimpressoras.h"

#include "support/ensure_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace kv::documents {
namespace {

class ListaFixa final : public platform::PrinterList {
public:
    QStringList printers() override { return {"Balcao", "Etiquetas", "Escritorio"}; }
};

class Frmbuscaimpressoras : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensure_application(); }

    // Opens the window as the program does and presses `teclas` once it shows.
    static QString escolher(const QString& atual, const QList<Qt::Key>& teclas, QStringList* vista = nullptr)
    {
        QTimer::singleShot(0, [=] {
            QWidget* janela = QApplication::activeModalWidget();
            ASSERT_TRUE(janela);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
            auto* lista = janela->findChild<QListWidget*>(QStringLiteral("lstimpressoras"));
            if (vista) {
                *vista << janela->windowTitle() << janela->findChild<QLabel*>()->text();
                for (int i = 0; i < lista->count(); ++i)
                    *vista << lista->item(i)->text() + (lista->currentRow() == i ? "*" : "");
            }
            for (const Qt::Key tecla : teclas)
                QTest::keyClick(lista, tecla);
        });
        ListaFixa lista;
        return escolher_impressora(nullptr, lista, atual);
    }
};

TEST_F(Frmbuscaimpressoras, ShowsTheInstalledPrintersWithTheCurrentOneSelected)
{
    QStringList vista;
    EXPECT_EQ(escolher(QStringLiteral("Etiquetas"), {Qt::Key_Return}, &vista), QStringLiteral("Etiquetas"));
    EXPECT_EQ(vista, QStringList({"Impressoras", "Impressoras instaladas no computador", "Balcao", "Etiquetas*",
                                  "Escritorio"}));
}

TEST_F(Frmbuscaimpressoras, EnterReturnsTheSelectedPrinterAndEscNothing)
{
    EXPECT_EQ(escolher(QStringLiteral("Etiquetas"), {Qt::Key_Down, Qt::Key_Return}), QStringLiteral("Escritorio"));
    EXPECT_EQ(escolher(QStringLiteral("Balcao"), {Qt::Key_Down, Qt::Key_Escape}), QString());
    EXPECT_EQ(escolher(QStringLiteral("socket://10.0.0.5"), {Qt::Key_Return}), QStringLiteral("Balcao"));
}

} // namespace
} // namespace kv::documents
