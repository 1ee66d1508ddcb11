/*
 * Checks cor_de_texto, which turns a colour as a shop wrote it into a QColor or nothing, and
 * ler_cores_titulo, which reads the title's letter and background colours from an XML file. Colour
 * names in any case, $ and decimal values with red in the low byte, and #RRGGBB are accepted,
 * while system colours and unknown text give nothing.
 */
#include "ui/cores_titulo.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace kv::app {
namespace {

TEST(CoresTitulo, ColoursAsShopsWroteThem)
{
    const struct {
        const char* texto;
        std::optional<QColor> cor;
    } cases[] = {
        {"clNavy", QColor(0, 0, 128)},
        {"CLRED", QColor(255, 0, 0)},
        {"$00FF8000", QColor(0, 128, 255)}, // blue, green, red from the high byte down
        {"255", QColor(255, 0, 0)},
        {" 16711680 ", QColor(0, 0, 255)},
        {"#102030", QColor(0x10, 0x20, 0x30)},
        {"white", QColor(255, 255, 255)},
        {"clBtnFace", std::nullopt}, // a system colour: the screen's own
        {"-16777201", std::nullopt},
        {"$FF000000", std::nullopt},
        {"azul", std::nullopt},
        {"", std::nullopt},
    };
    // Each text goes through QString::fromUtf8, as text read from a file would.
    for (const auto& c : cases)
        EXPECT_EQ(cor_de_texto(QString::fromUtf8(c.texto)), c.cor) << c.texto;
}

TEST(CoresTitulo, FileGivesWhatItHoldsAndNothingElse)
{
    QTemporaryDir pasta;
    const auto escrever = [&](const QByteArray& conteudo) {
        QFile file(pasta.filePath(QStringLiteral("cores.xml")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(conteudo);
        return file.fileName();
    };

    CoresTitulo cores = ler_cores_titulo(
        escrever("<?xml version=\"1.0\"?><cores><cor_titulo_letra>clWhite</cor_titulo_letra>"
                 "<cor_titulo_fundo>$00800000</cor_titulo_fundo></cores>"));
    EXPECT_EQ(cores.letra, QColor(255, 255, 255));
    EXPECT_EQ(cores.fundo, QColor(0, 0, 128));

    // The file breaks off inside the background element, yet the letter colour read before it is
    // kept.
    cores = ler_cores_titulo(escrever("<cores><cor_titulo_letra>clRed</cor_titulo_letra><cor_titulo_fundo>"));
    EXPECT_EQ(cores.letra, QColor(255, 0, 0));
    EXPECT_FALSE(cores.fundo);

    cores = ler_cores_titulo(pasta.filePath(QStringLiteral("nao_existe.xml")));
    EXPECT_FALSE(cores.letra);
    EXPECT_FALSE(cores.fundo);
}

} // namespace
} // namespace kv::app
