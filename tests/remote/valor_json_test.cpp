#include "remote/valor_json.h"

#include <gtest/gtest.h>

namespace kv::remote {
namespace {

TEST(ValorJsonTest, ReadsTheServiceAnswersByAPlainScan)
{
    struct Caso {
        const char* nome;
        const char* texto;
        TipoValorJson tipo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"status", R"({"status":"OK","motivo":"x"})", TipoValorJson::Texto, "OK"},
        // A blank after the colon does not matter to a text value...
        {"status", R"({"status": "OK"})", TipoValorJson::Texto, "OK"},
        // ...but one before it hides the member.
        {"status", R"({"status" :"OK"})", TipoValorJson::Texto, ""},
        {"ausente", R"({"status":"OK"})", TipoValorJson::Texto, ""},
        // The first occurrence counts, and a name is matched whole.
        {"UF", R"({"xUF":"SP","UF":"RS","UF":"PR"})", TipoValorJson::Texto, "RS"},
        // No escape sequence is interpreted: the value ends at the next quote.
        {"xLgr", R"({"xLgr":"RUA \"A\"","x":1})", TipoValorJson::Texto, "RUA \\"},
        {"xMun", R"({"xMun":"SÃO LEOPOLDO"})", TipoValorJson::Texto, "SÃO LEOPOLDO"},
        // A text cut short runs to the end; a member with no quote after it is empty.
        {"xCpl", R"({"xCpl":"LOJA 2)", TipoValorJson::Texto, "LOJA 2"},
        {"xCpl", R"({"xCpl":)", TipoValorJson::Texto, ""},
        // Bare values run to the first comma or closing brace, blanks kept.
        {"valor", R"({"valor":12.5,"b":1})", TipoValorJson::Simples, "12.5"},
        {"ok", R"({"a":1,"ok": true})", TipoValorJson::Simples, " true"},
        {"ok", R"({"a":1,"ok":false)", TipoValorJson::Simples, "false"},
        {"nulo", R"({"nulo":null})", TipoValorJson::Simples, "null"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(valor_json(QString::fromUtf8(c.nome), QString::fromUtf8(c.texto), c.tipo), QString::fromUtf8(c.esperado))
            << c.nome << " in " << c.texto;
}

} // namespace
} // namespace kv::remote
