#include "sim/printer/interpretador_esc_pos.h"

#include "tests/sim/printer/cupom_de_exemplo.h"

#include <gtest/gtest.h>

namespace kv::sim::impressora::test {
namespace {

TEST(InterpretadorEscPos, ReadsAReceiptAsTheOperatorSeesIt)
{
    const Papel papel = interpretar(cupom_de_exemplo());

    EXPECT_EQ(papel.linhas(), QStringList({"MERCADO", "Promoção € 10,00", "1 x ARROZ TIPO 1 5KG",
                                           "TOTAL      R$ 10,00", "", "", "", "", ""}));
    const QList<LinhaImpressa> linhas = papel.linhas_impressas();
    ASSERT_EQ(linhas.size(), 9);
    EXPECT_EQ(linhas[0].alinhamento, Alinhamento::centro);
    EXPECT_EQ(linhas[0].trechos[0].estilo, (Estilo{.negrito = true, .largura = 2, .altura = 2}));
    EXPECT_TRUE(linhas[0].dupla_largura());
    EXPECT_FALSE(linhas[1].dupla_largura());
    EXPECT_EQ(linhas[1].alinhamento, Alinhamento::esquerda);
    EXPECT_TRUE(linhas[2].trechos[0].estilo.condensado);
    ASSERT_EQ(linhas[3].trechos.size(), 2);
    EXPECT_TRUE(linhas[3].trechos[0].estilo.negrito);
    EXPECT_FALSE(linhas[3].trechos[1].estilo.negrito);

    EXPECT_EQ(papel.codigos_barras(), QStringList{"7898357410015"});
    const auto& barras = std::get<CodigoBarras>(papel.elementos[4]);
    EXPECT_EQ(barras.altura, 80);
    EXPECT_EQ(barras.modulo, 2);
    EXPECT_TRUE(barras.hri_abaixo);
    EXPECT_FALSE(barras.hri_acima);

    EXPECT_EQ(papel.qrcodes(), QList<QByteArray>{kPayloadQrcode});
    const auto& qrcode = std::get<QrCode>(papel.elementos[6]);
    EXPECT_EQ(qrcode.modulo, 5);
    EXPECT_EQ(qrcode.nivel, 'M');
    EXPECT_EQ(qrcode.alinhamento, Alinhamento::centro);

    ASSERT_EQ(papel.cortes().size(), 1);
    EXPECT_TRUE(papel.cortes()[0].parcial);
    EXPECT_EQ(papel.cortes()[0].linhas_antes, 9);
    ASSERT_EQ(papel.gavetas.size(), 1);
    EXPECT_EQ(papel.gavetas[0].pino, 2);
    EXPECT_EQ(papel.gavetas[0].ligado_ms, 50);
    EXPECT_EQ(papel.gavetas[0].desligado_ms, 500);
    EXPECT_TRUE(papel.desconhecidos.isEmpty());
    EXPECT_TRUE(papel.pendente.isEmpty());
}

struct CasoDeTexto {
    const char* nome;
    QByteArray trabalho;
    QStringList linhas;
};

TEST(InterpretadorEscPos, PutsTextOnLinesAsThePrinterDoes)
{
    const QByteArray x48(48, 'x');
    const CasoDeTexto casos[] = {
        {"CR before LF is no line", "A\r\nB\r\n", {"A", "B"}},
        {"the 49th column of font A wraps", x48 + "yz\n", {x48, "yz"}},
        {"condensed takes 64 columns", bytes({0x0F}) + QByteArray(64, 'c') + "\n", {QString(64, 'c')}},
        {"double width takes 24", bytes({0x1D, '!', 0x10}) + QByteArray(25, 'w') + "\n", {QString(24, 'w'), "w"}},
        {"SO widens to the end of its line only", bytes({0x0E}) + QByteArray(25, 'w') + "\n" + x48 + "\n",
         {QString(24, 'w'), "w", x48}},
        {"tab stops every 8 columns", "AB\tC\n", {"AB      C"}},
        {"Windows-1252 in 0x80-0x9F, Latin-1 above", "\x93ok\x94 \x96 \x85 \x81 \xe9\n",
         {"“ok” – … \uFFFD é"}},
        // The DANFCE selects a DOS page of its own: its accents must not
        // come out as Windows-1252 signs.
        {"ESC t 3 selects PC860", bytes({0x1B, 't', 3}) + "Eletr\x93nica S\x82rie NA\x8eO\n", {"Eletrônica Série NAÃO"}},
        {"ESC t 2 selects PC850", bytes({0x1B, 't', 2}) + "C\xc7O \xe0\n", {"CÃO Ó"}},
        {"ESC @ goes back to Windows-1252", bytes({0x1B, 't', 3, 0x1B, '@'}) + "\xe9\n", {"é"}},
        {"ESC @ drops what was not printed", "perdido" + bytes({0x1B, '@'}) + "B\n", {"B"}},
        {"ESC d feeds lines after the text", "A" + bytes({0x1B, 'd', 2}), {"A", ""}},
        {"text without a line feed waits", "A\nB", {"A"}},
    };
    for (const CasoDeTexto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Papel papel = interpretar(caso.trabalho);
        EXPECT_EQ(papel.linhas(), caso.linhas);
        EXPECT_TRUE(papel.desconhecidos.isEmpty());
    }
    EXPECT_EQ(interpretar("A\nB").pendente, "B");
}

struct CasoRecusado {
    const char* nome;
    QByteArray trabalho;
    QByteArray recusado; // the bytes recorded as not carried out
};

TEST(InterpretadorEscPos, RecordsWhatItCannotCarryOutInsteadOfPrintingIt)
{
    const QByteArray gs_k = bytes({0x1D, 'k', 2});
    const CasoRecusado casos[] = {
        {"unknown ESC command", bytes({0x1B, 'z'}) + "A\n", bytes({0x1B, 'z'})},
        {"graphics function skipped by its length", bytes({0x1D, '(', 'L', 3, 0, 48, 69, 'Z'}) + "A\n",
         bytes({0x1D, '(', 'L', 3, 0, 48, 69, 'Z'})},
        {"bit image skipped by its length", bytes({0x1B, '*', 0, 2, 0, 'Z', 'Z'}) + "A\n",
         bytes({0x1B, '*', 0, 2, 0, 'Z', 'Z'})},
        {"stray control byte", "A" + bytes({0}) + "\n", bytes({0})},
        {"EAN-13 with a wrong check digit", gs_k + "7898357410016" + bytes({0}) + "A\n",
         gs_k + "7898357410016" + bytes({0})},
        {"EAN-13 with a letter", bytes({0x1D, 'k', 67, 12}) + "78983574100X" + "A\n",
         bytes({0x1D, 'k', 67, 12}) + "78983574100X"},
        {"EAN-13 of eleven digits", gs_k + "78983574100" + bytes({0}) + "A\n", gs_k + "78983574100" + bytes({0})},
        {"bar code with text waiting", "A" + gs_k + "789835741001" + bytes({0}) + "\n",
         gs_k + "789835741001" + bytes({0})},
        {"QR code with nothing stored", funcao_qrcode(81, "0") + "A\n", funcao_qrcode(81, "0")},
        {"cut with text waiting", "A" + bytes({0x1D, 'V', 0}) + "\n", bytes({0x1D, 'V', 0})},
        {"command cut short by the end of the job", "A\n" + bytes({0x1D, 'k', 67, 12}) + "7898",
         bytes({0x1D, 'k', 67, 12}) + "7898"},
    };
    for (const CasoRecusado& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Papel papel = interpretar(caso.trabalho);
        EXPECT_EQ(papel.linhas(), QStringList{"A"});
        ASSERT_EQ(papel.desconhecidos.size(), 1);
        EXPECT_EQ(papel.desconhecidos[0].bytes, caso.recusado);
        EXPECT_EQ(papel.desconhecidos[0].posicao, caso.trabalho.indexOf(caso.recusado));
        EXPECT_TRUE(papel.codigos_barras().isEmpty());
        EXPECT_TRUE(papel.qrcodes().isEmpty());
        EXPECT_TRUE(papel.cortes().isEmpty());
    }
}

TEST(InterpretadorEscPos, ReadsTheOtherFormsOfBarCodeCutDrawerAndBeep)
{
    const Papel papel = interpretar(bytes({0x1D, 'k', 67, 13}) + "7898357410015" + bytes({0x1D, 'V', '0'})
                                    + bytes({0x1B, 'i', 0x1B, 'm', 0x10, 0x14, 1, 1, 3, 0x1B, 'p', '1', 10, 20, 0x07})
                                    + bytes({0x1B, '(', 'A', 4, 0, 48, 55, 3, 10}));
    EXPECT_EQ(papel.codigos_barras(), QStringList{"7898357410015"});
    ASSERT_EQ(papel.cortes().size(), 3);
    EXPECT_FALSE(papel.cortes()[0].parcial);
    EXPECT_FALSE(papel.cortes()[1].parcial);
    EXPECT_TRUE(papel.cortes()[2].parcial);
    ASSERT_EQ(papel.gavetas.size(), 2);
    EXPECT_EQ(papel.gavetas[0].pino, 5);
    EXPECT_EQ(papel.gavetas[0].ligado_ms, 300);
    EXPECT_EQ(papel.gavetas[1].pino, 5);
    EXPECT_EQ(papel.gavetas[1].desligado_ms, 40);
    EXPECT_EQ(papel.bipes, 2);
    EXPECT_TRUE(papel.desconhecidos.isEmpty());
}

TEST(InterpretadorEscPos, KeepsThePrinterModesFromOneJobToTheNext)
{
    InterpretadorEscPos impressora;
    impressora.ler(bytes({0x1B, 'E', 1, 0x1B, 'a', 2}) + "meio");
    const Papel segundo = impressora.ler(" fim\n");
    EXPECT_EQ(segundo.linhas(), QStringList{"meio fim"});
    EXPECT_TRUE(segundo.linhas_impressas()[0].trechos[0].estilo.negrito);
    EXPECT_EQ(segundo.linhas_impressas()[0].alinhamento, Alinhamento::direita);
    EXPECT_EQ(impressora.ler(bytes({0x1B, '@'}) + "novo\n").linhas_impressas()[0].trechos[0].estilo, Estilo());
}

TEST(InterpretadorEscPos, SplitsAJobOfSeveralDocumentsAtTheirCuts)
{
    const QByteArray corte = bytes({0x1D, 'V', 1});
    const QByteArray gaveta = bytes({0x1B, 'p', 0, 25, 250});
    const QByteArray primeiro = "via 1\n" + corte;
    const QByteArray segundo = "via 2\n" + corte + gaveta + bytes({0x1B, 'd', 4});
    EXPECT_EQ(separar_documentos(primeiro + segundo), (QList<QByteArray>{primeiro, segundo}));
    EXPECT_EQ(separar_documentos(segundo), QList<QByteArray>{segundo});
    EXPECT_EQ(separar_documentos("sem corte\n"), QList<QByteArray>{"sem corte\n"});
}

} // namespace
} // namespace kv::sim::impressora::test
