/*
 * Fills a lookup simulator configuration with sample data: two companies are appended to
 * `c.empresas`, and the address list is replaced by four entries. The first company has a state
 * registration and secondary CNAEs. The second has a non-numeric code, "ISENTO" as its
 * registration and no complement, email or secondary activities. Both companies' CEPs also appear
 * among the addresses, and one address lies in another city.
 */
#include "sim/lookup/cadastro_demonstracao.h"

namespace kv::sim {

// Every company CNPJ and address CEP is written as plain digits, because the simulator compares
// them against `digitos()` of the configured value.
void cadastro_demonstracao(ConfiguracaoSimuladorConsultas& c)
{
    // The complete entry. Its `cnpj` is what a request's CNPJ must equal once reduced to digits,
    // and `cnae` through `email` plus `cnaes_secundarios` are only reported by the "/cnpj"
    // endpoint.
    EmpresaConsultada padaria;
    padaria.cnpj = QStringLiteral("87654321000198");
    padaria.codigo = QStringLiteral("1201");
    // The '&' is sent as "&amp;" on the company port, because `escapar` HTML-escapes every field.
    padaria.xNome = QStringLiteral("PADARIA & CONFEITARIA AURORA LTDA");
    padaria.xFant = QStringLiteral("PADARIA AURORA");
    padaria.xLgr = QStringLiteral("RUA DOS ANDRADAS");
    padaria.nro = QStringLiteral("1234");
    padaria.xCpl = QStringLiteral("LOJA 2");
    padaria.xBairro = QStringLiteral("CENTRO HISTÓRICO");
    padaria.xMun = QStringLiteral("PORTO ALEGRE");
    padaria.UF = QStringLiteral("RS");
    padaria.CEP = QStringLiteral("90020008");
    padaria.fone = QStringLiteral("5132250000");
    padaria.IE = QStringLiteral("096/1234563");
    padaria.tipo = QStringLiteral("MATRIZ");
    padaria.porte = QStringLiteral("ME");
    padaria.abertura = QStringLiteral("15/03/2011");
    padaria.situacao = QStringLiteral("ATIVA");
    padaria.cnae = QStringLiteral("10.91-1-02 - Fabricação de produtos de padaria e confeitaria");
    padaria.email = QStringLiteral("contato@padariaaurora.com.br");
    // These are returned as the JSON array "cnae_secundarios". A company without them gets an
    // empty array.
    padaria.cnaes_secundarios = {QStringLiteral("47.21-1-02 - Padaria e confeitaria com predominância de revenda"),
                                 QStringLiteral("56.11-2-03 - Lanchonetes, casas de chá, de sucos e similares")};
    // `push_back` appends, so calling this twice duplicates entries. Lookups return the first
    // match, so a duplicate is never reached.
    c.empresas.push_back(padaria);

    EmpresaConsultada oficina;
    oficina.cnpj = QStringLiteral("33445566000186");
    oficina.codigo = QStringLiteral("S/N");  // some companies come without a code
    // Fields left unset here, such as `xCpl`, `email` and `cnaes_secundarios`, come back as empty
    // elements or empty strings.
    oficina.xNome = QStringLiteral("OFICINA MECANICA DOIS IRMAOS LTDA");
    oficina.xFant = QStringLiteral("DOIS IRMAOS");
    oficina.xLgr = QStringLiteral("AVENIDA ASSIS BRASIL");
    oficina.nro = QStringLiteral("4500");
    oficina.xBairro = QStringLiteral("SARANDI");
    oficina.xMun = QStringLiteral("PORTO ALEGRE");
    oficina.UF = QStringLiteral("RS");
    oficina.CEP = QStringLiteral("91110000");
    oficina.fone = QStringLiteral("5133440000");
    oficina.IE = QStringLiteral("ISENTO");
    oficina.tipo = QStringLiteral("MATRIZ");
    oficina.porte = QStringLiteral("EPP");
    oficina.abertura = QStringLiteral("02/08/1998");
    oficina.situacao = QStringLiteral("ATIVA");
    oficina.cnae = QStringLiteral("45.20-0-01 - Serviços de manutenção e reparação mecânica de veículos automotores");
    c.empresas.push_back(oficina);

    // Assignment replaces any addresses already configured, unlike the companies. Each brace
    // follows `EnderecoConsultado`'s order (cep, xLgr, xCpl, xBairro, xMun, UF, latitude,
    // longitude), and `{}` is an empty complement. Every UF is "RS", so a query restricted to
    // another state finds none of them.
    c.enderecos = {
        {QStringLiteral("90020008"), QStringLiteral("RUA DOS ANDRADAS"), {}, QStringLiteral("CENTRO HISTÓRICO"),
         QStringLiteral("PORTO ALEGRE"), QStringLiteral("RS"), QStringLiteral("-30.0277"), QStringLiteral("-51.2287")},
        {QStringLiteral("90035001"), QStringLiteral("RUA RAMIRO BARCELOS"), QStringLiteral("ATÉ 1999/2000"),
         QStringLiteral("FLORESTA"), QStringLiteral("PORTO ALEGRE"), QStringLiteral("RS"), QStringLiteral("-30.0235"),
         QStringLiteral("-51.2094")},
        {QStringLiteral("91110000"), QStringLiteral("AVENIDA ASSIS BRASIL"), QStringLiteral("DE 3001 AO FIM"),
         QStringLiteral("SARANDI"), QStringLiteral("PORTO ALEGRE"), QStringLiteral("RS"), QStringLiteral("-29.9922"),
         QStringLiteral("-51.1330")},
        {QStringLiteral("93010001"), QStringLiteral("RUA INDEPENDÊNCIA"), {}, QStringLiteral("CENTRO"),
         QStringLiteral("SÃO LEOPOLDO"), QStringLiteral("RS"), QStringLiteral("-29.7600"), QStringLiteral("-51.1470")},
    };
}

} // namespace kv::sim
