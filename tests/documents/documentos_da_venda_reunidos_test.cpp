/*
 * Checks how the combined documents route prints by letter. A letter counts as offered when any
 * part offers it, and a print goes to the first part that offers the letter. A letter that no part
 * offers throws DocumentoIndisponivel.
 */
#include "documents/documentos_da_venda_reunidos.h"

#include "tests/documents/documentos_gravados.h"

#include <gtest/gtest.h>

namespace {

using Impressos = QList<std::pair<QChar, qint64>>;

TEST(DocumentosDaVendaReunidos, EachLetterGoesToThePartThatOffersIt)
{
    kv::test::DocumentosGravados texto(QStringLiteral("EHS")), pagina(QStringLiteral("ABSW"));
    kv::documents::DocumentosDaVendaReunidos reunidos({&texto, &pagina});
    EXPECT_TRUE(reunidos.oferece('E'));
    EXPECT_TRUE(reunidos.oferece('W'));
    EXPECT_FALSE(reunidos.oferece('N'));
    reunidos.imprimir('E', 7);
    reunidos.imprimir('A', 7);
    // A letter both offer goes to the first.
    reunidos.imprimir('S', 8);
    EXPECT_EQ(texto.impressos, (Impressos{{QChar('E'), 7}, {QChar('S'), 8}}));
    EXPECT_EQ(pagina.impressos, (Impressos{{QChar('A'), 7}}));
    EXPECT_THROW(reunidos.imprimir('N', 7), kv::documents::DocumentoIndisponivel);
}

} // namespace
