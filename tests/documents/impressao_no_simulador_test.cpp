// Documents sent the whole way to a network receipt printer, the simulator on
// loopback, and read back from its paper as an operator would read it.

#include "documents/imprimir_documento_texto.h"
#include "documents/imprimir_relatorio.h"

#include "platform/raw_text_printer.h"
#include "platform/system_raw_printer.h"
#include "sim/printer/interpretador_esc_pos.h"
#include "sim/printer/servidor_impressora.h"
#include "tests/documents/bancos_de_teste.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace kv::documents {
namespace {

using namespace std::chrono_literals;

class ImpressaoNoSimulador : public test::BancosDeTeste {
protected:
    void SetUp() override
    {
        abrir({"iescpos", "path"}, {"sistema"});
        test::insertRow(*local, "path", {{"KV_Nome_Impressora_80mm", QStringLiteral("socket://127.0.0.1:%1")
                                                                          .arg(servidor.porta())}});
        test::insertRow(*shared, "sistema",
                        {{"fantasia", "MERCADO SÃO JOÃO"}, {"endereco", "RUA DA PRAIA"}, {"nro", "100"},
                         {"bairro", "CENTRO"}, {"cidade", "PORTO ALEGRE"}, {"uf", "RS"},
                         {"cnpj", "11222333000181"}, {"ie", "0960001234"}});
        // An 80-mm ESC/POS model as shops register it.
        test::insertRow(*local, "iescpos",
                        {{"codigo", 1}, {"inicializar", "#27#64"}, {"ativa_negrito", "#27#69#1"},
                         {"desativa_negrito", "#27#69#0"}, {"barras", "#29#107#2"},
                         {"qrcode", "#29#40#107#4#0#49#65#50#0#29#40#107#3#0#49#69#49"},
                         {"guilhotina", "#29#86#0"}, {"gaveta", "#27#112#0#25#250"}, {"avanco", 3},
                         {"largura", 48}, {"largura_comprimido", 64}});
    }

    // The paper of the next job the printer receives.
    sim::impressora::Papel papel()
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(chegou.wait_for(lock, 10s, [&] { return !trabalhos.isEmpty(); }));
        return trabalhos.isEmpty() ? sim::impressora::Papel{} : sim::impressora::interpretar(trabalhos.takeFirst());
    }

    PerfilImpressora perfil() { return ler_perfil_impressora(*local, 1); }

    std::mutex mutex;
    std::condition_variable chegou;
    QList<QByteArray> trabalhos;
    sim::impressora::ServidorImpressora servidor{0, [this](const QByteArray& trabalho) {
                                                     std::lock_guard lock(mutex);
                                                     trabalhos << trabalho;
                                                     chegou.notify_all();
                                                 },
                                                 500ms};
    platform::SystemRawPrinter raw;
    platform::RawTextPrinter printer{raw};
};

TEST_F(ImpressaoNoSimulador, TheReceiptShowsTheShopHeaderItsLinesTheBarCodeAndTheCut)
{
    const PerfilImpressora p = perfil();
    imprimir_documento_texto({*local, *shared, printer},
                             {{QStringLiteral("Açúcar cristal 5kg       1 x 24,90"), p.comando_barras("7891234567895")},
                              true},
                             p);
    const sim::impressora::Papel folha = papel();
    const QStringList linhas = folha.linhas();
    ASSERT_GE(linhas.size(), 8);
    // The initialise command goes as a line of its own: the paper starts blank.
    EXPECT_EQ(linhas[0], QString());
    EXPECT_EQ(linhas[1].trimmed(), QStringLiteral("MERCADO SÃO JOÃO"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("CNPJ 11222333000181 I.E. 0960001234")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Açúcar cristal 5kg       1 x 24,90")));
    EXPECT_EQ(folha.codigos_barras(), QStringList{QStringLiteral("7891234567895")});
    EXPECT_EQ(folha.cortes().size(), 1);
    EXPECT_EQ(folha.gavetas.size(), 1);
    EXPECT_TRUE(folha.desconhecidos.isEmpty());
}

TEST_F(ImpressaoNoSimulador, ATaggedReportsQrCodePrintsAndDecodes)
{
    const QByteArray pix("00020126580014BR.GOV.BCB.PIX0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR");
    ImprimirRelatorio({*local, *shared, printer}, perfil(),
                      QStringLiteral("</ce><qrcode_largura>8</qrcode_largura><qrcode>") + QString::fromLatin1(pix) +
                          QStringLiteral("</qrcode></lf>"));
    const sim::impressora::Papel folha = papel();
    EXPECT_EQ(folha.qrcodes(), QList<QByteArray>{pix});
    EXPECT_EQ(folha.cortes().size(), 1);
    EXPECT_TRUE(folha.desconhecidos.isEmpty());
}

} // namespace
} // namespace kv::documents
