#include "documents/perfil_impressora.h"

#include "tests/documents/bancos_de_teste.h"
#include "tests/documents/comando.h"

#include <gtest/gtest.h>

namespace kv::documents {
namespace {

using test::comando;

TEST(DecodificarComando, ReadsNumbersBetweenHashesAndIgnoresTheRest)
{
    const struct {
        const char* armazenado;
        QString esperado;
    } casos[] = {
        {"27#64", comando({27, 64})},
        {"#27#112#0#25#250", comando({27, 112, 0, 25, 250})},
        {"abc", QString()},
        {"##27##", comando({27})},
        {"2a7#6 4", comando({27, 64})},
        {"", QString()},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(decodificar_comando(QString::fromLatin1(caso.armazenado)), caso.esperado) << caso.armazenado;
}

class LerPerfilImpressora : public test::BancosDeTeste {
protected:
    void SetUp() override
    {
        abrir({"iescpos"});
        local->exec(QStringLiteral("insert into iescpos (codigo,descricao,inicializar,guilhotina,gaveta,barras,"
                                   "avanco,largura,largura_comprimido) values (3,'TERMICA','#27#64','#29#86#0',"
                                   "'#27#112#0#25#250','#29#107#67#12',4,48,0)"));
    }
};

TEST_F(LerPerfilImpressora, DecodesTheRowAndDefaultsTheWidths)
{
    const PerfilImpressora perfil = ler_perfil_impressora(*local, 3);
    EXPECT_TRUE(perfil.encontrado);
    EXPECT_EQ(perfil.inicializar, comando({27, 64}));
    EXPECT_EQ(perfil.gaveta, comando({27, 112, 0, 25, 250}));
    EXPECT_EQ(perfil.avanco, 4);
    EXPECT_EQ(perfil.largura, 48);
    EXPECT_EQ(perfil.largura_comprimido, 40);
    EXPECT_EQ(perfil.comando_barras(QStringLiteral("7891234567895")),
              comando({29, 107, 67, 12}) + QStringLiteral("789123456789") + QChar(0));
    EXPECT_EQ(perfil.comando_barras(QStringLiteral("78912345")), QString());
    EXPECT_EQ(perfil.comando_barras(QStringLiteral("78912345678A9")), QString());
}

TEST_F(LerPerfilImpressora, AbsentOrZeroProfileIsPlainText)
{
    for (const int codigo : {0, -1, 9}) {
        const PerfilImpressora perfil = ler_perfil_impressora(*local, codigo);
        EXPECT_FALSE(perfil.encontrado) << codigo;
        EXPECT_TRUE(perfil.inicializar.isEmpty() && perfil.guilhotina.isEmpty() && perfil.gaveta.isEmpty());
        EXPECT_EQ(perfil.largura, 40);
        EXPECT_EQ(perfil.avanco, 0);
        EXPECT_EQ(perfil.comando_barras(QStringLiteral("789123456789")), QString());
    }
}

} // namespace
} // namespace kv::documents
