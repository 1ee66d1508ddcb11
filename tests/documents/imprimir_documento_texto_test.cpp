#include "documents/imprimir_documento_texto.h"

#include "platform/raw_text_printer.h"
#include "platform/recording_raw_printer.h"
#include "tests/documents/bancos_de_teste.h"

#include <gtest/gtest.h>

namespace kv::documents {
namespace {

QByteArray crlf(const QByteArray& linha) { return linha + "\r\n"; }

// Bytes of a literal that holds NULs.
template <std::size_t N>
QByteArray raw(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

TEST(Centralizar, PadsBothSidesWithTheOddBlankOnTheLeft)
{
    const struct {
        const char* texto;
        int largura;
        const char* esperado;
    } casos[] = {
        {"ABC", 10, "    ABC   "},
        {"AB", 6, "  AB  "},
        {"", 4, "    "},
        {"ABCDEFGHIJKL", 10, "BCDEFGHIJK"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(centralizar(QString::fromLatin1(c.texto), c.largura), QString::fromLatin1(c.esperado)) << c.texto;
}

class ImprimirDocumentoTexto : public test::BancosDeTeste {
protected:
    void SetUp() override
    {
        abrir({"iescpos", "path"}, {"sistema"});
        test::insertRow(*local, "path", {{"KV_Nome_Impressora_80mm", "socket://balcao"}});
        test::insertRow(*shared, "sistema",
                        {{"fantasia", "LOJA ÁGIL"}, {"razao", "AGIL LTDA"}, {"endereco", "RUA A"}, {"nro", "10"},
                         {"bairro", "CENTRO"}, {"cidade", "BELEM"}, {"uf", "PA"}, {"telefone", "9133334444"},
                         {"cnpj", "11222333000181"}, {"ie", "151234567"}});
        test::insertRow(*local, "iescpos",
                        {{"codigo", 1}, {"inicializar", "#27#64"}, {"ativa_negrito", "#27#69#1"},
                         {"desativa_negrito", "#27#69#0"}, {"guilhotina", "#29#86#0"}, {"gaveta", "#27#112#0#25#250"},
                         {"avanco", 2}, {"largura", 20}});
    }

    // The bytes of the one job `documento` makes with profile `codigo`.
    QByteArray imprimir(const DocumentoTexto& documento, int codigo, const QString& impressora = {})
    {
        platform::RecordingRawPrinter raw;
        platform::RawTextPrinter printer(raw);
        imprimir_documento_texto({*local, *shared, printer}, documento, ler_perfil_impressora(*local, codigo),
                                 impressora);
        EXPECT_EQ(raw.jobs().size(), 1);
        if (raw.jobs().isEmpty())
            return {};
        EXPECT_EQ(raw.jobs()[0].name, QStringLiteral("Kalvora"));
        destino = raw.jobs()[0].printer;
        return raw.jobs()[0].bytes;
    }

    QString destino;
};

TEST_F(ImprimirDocumentoTexto, ComposesInitialiseHeaderLinesFeedCutAndDrawerByteForByte)
{
    const QByteArray bytes = imprimir({{QStringLiteral("Açúcar 1,00")}, true}, 1);
    const QByteArray esperado = crlf("\x1b@") + crlf(raw("\x1b\x45\x01      LOJA \xc1GIL     \x1b\x45\x00")) +
                                crlf(raw("\x1b\x45\x01      AGIL LTDA     \x1b\x45\x00")) +
                                crlf("      RUA A, 10     ") + crlf("       CENTRO       ") +
                                crlf("      BELEM PA      ") + crlf("  Fone(s)9133334444 ") +
                                crlf("CNPJ 11222333000181 I.E. 151234567") + crlf(QByteArray(20, '=')) +
                                crlf("A\xe7\xfa\x63\x61r 1,00") + crlf(QByteArray(20, '=')) + crlf(" ") + crlf(" ") +
                                crlf(raw("\x1dV\x00")) + crlf(raw("\x1bp\x00\x19\xfa"));
    EXPECT_EQ(bytes, esperado);
    EXPECT_EQ(destino, QStringLiteral("socket://balcao"));
}

TEST_F(ImprimirDocumentoTexto, WithoutAProfileNoControlByteAndFortyColumns)
{
    const QByteArray bytes = imprimir({{QStringLiteral("ITEM")}, true}, 0, QStringLiteral("RECIBOS"));
    const QList<QByteArray> linhas = bytes.chopped(1).split('\n');
    ASSERT_EQ(linhas.size(), 10);
    for (QByteArray linha : linhas) {
        ASSERT_TRUE(linha.endsWith('\r'));
        linha.chop(1);
        for (const char c : linha)
            EXPECT_GE(static_cast<unsigned char>(c), 32) << linha.toStdString();
        if (!linha.startsWith("CNPJ") && linha != "ITEM") {
            EXPECT_EQ(linha.size(), 40) << linha.toStdString();
        }
    }
    EXPECT_EQ(linhas[0], "                LOJA \xc1GIL               \r");
    EXPECT_EQ(linhas.last(), QByteArray(40, '=') + '\r');
    EXPECT_EQ(destino, QStringLiteral("RECIBOS"));
}

TEST_F(ImprimirDocumentoTexto, WithoutTheHeaderFlagTheShopIsLeftOut)
{
    const QByteArray bytes = imprimir({{QStringLiteral("X")}, false}, 0);
    EXPECT_EQ(bytes, crlf("X") + crlf(QByteArray(40, '=')));
}

} // namespace
} // namespace kv::documents
