#include "platform/raw_jobs.h"
#include "platform/raw_text_printer.h"
#include "platform/recording_raw_printer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace kv::platform {
namespace {

TEST(RawTextPrinter, EachLineEndsInCrLfInCodePage1252WithCommandBytesKept)
{
    RecordingRawPrinter raw;
    RawTextPrinter(raw).imprimir_linhas(QStringLiteral("Balcao"),
                                        {QStringLiteral("Pão € 1,00"), QString(), QString(QChar(0x1d)) + "V" + QChar(0) +
                                                                                    QChar(0x9b)});
    ASSERT_EQ(raw.jobs().size(), 1);
    EXPECT_EQ(raw.jobs()[0].printer, QStringLiteral("Balcao"));
    EXPECT_EQ(raw.jobs()[0].name, QStringLiteral("Kalvora"));
    EXPECT_EQ(raw.jobs()[0].bytes, QByteArray("P\xe3o \x80 1,00\r\n\r\n\x1dV\x00\x9b\r\n", 20));
}

TEST(RawJobs, EachGoesUnderItsOwnNameAndNoneWithoutAPrinter)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("etiqueta.prn");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("^XA\x00\xff", 5));
    f.close();

    using Job = std::function<void(RawPrinter&, const QString& impressora)>;
    const struct {
        Job imprimir;
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {[](RawPrinter& r, const QString& p) { imprimir_texto_bruto(r, p, QString(QChar(27)) + "p" + QChar(0) + QChar(250)); },
         "NFCe - Comando", QByteArray("\x1bp\x00\xfa", 4)},
        {[&](RawPrinter& r, const QString& p) { imprimir_arquivo_bruto(r, p, arquivo); }, "CADASTROS - Documento",
         QByteArray("^XA\x00\xff", 5)},
        {[&](RawPrinter& r, const QString& p) { imprimir_arquivo_danfce(r, p, arquivo); }, "KV - DANFCE - NFC-e",
         QByteArray("^XA\x00\xff", 5)},
    };
    for (const auto& caso : casos) {
        RecordingRawPrinter raw;
        caso.imprimir(raw, QStringLiteral("Balcao"));
        ASSERT_EQ(raw.jobs().size(), 1) << caso.nome;
        EXPECT_EQ(raw.jobs()[0].name, QString::fromUtf8(caso.nome));
        EXPECT_EQ(raw.jobs()[0].bytes, caso.bytes) << caso.nome;
        EXPECT_THROW(caso.imprimir(raw, QString()), PrintError) << caso.nome;
        EXPECT_EQ(raw.jobs().size(), 1) << caso.nome;
    }
}

TEST(RawJobs, AFileThatCannotBeReadPrintsNothingAndSaysSo)
{
    RecordingRawPrinter raw;
    EXPECT_THROW(imprimir_arquivo_danfce(raw, QStringLiteral("Balcao"), QStringLiteral("/nao/existe/dez.txt")),
                 PrintError);
    EXPECT_TRUE(raw.jobs().isEmpty());
}

TEST(RawTextPrinter, WithoutAPrinterNameTheJobIsRefusedSayingWhy)
{
    RecordingRawPrinter raw;
    try {
        RawTextPrinter(raw).imprimir_linhas(QStringLiteral("  "), {QStringLiteral("linha")});
        ADD_FAILURE() << "a job without a printer was taken as printed";
    } catch (const PrintError& e) {
        EXPECT_EQ(e.message(), kSemImpressoraTexto);
    }
    EXPECT_TRUE(raw.jobs().isEmpty());
}

} // namespace
} // namespace kv::platform
