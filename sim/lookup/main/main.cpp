// kv-lookup-sim: the lookup service on its own, for the demo and manual
// tests of a terminal, with a few companies and addresses of Porto Alegre.
//
//   kv-lookup-sim [--port-empresa 19007] [--port-enderecos 19016]
//                 [--chave KEY] [--constante ABCDE] [--pasta DIR]
//
// The key and the constant default to those a terminal is built with.
// Uploaded NFC-e land in DIR when given. Serves until SIGINT or SIGTERM.

#include "sim/common/simulator_program.h"
#include "sim/lookup/simulador_consultas.h"

#include <iostream>
#include <string>

namespace {

int uso(const std::string& problema)
{
    std::cerr << "kv-lookup-sim: " << problema << "\n"
              << "usage: kv-lookup-sim [--port-empresa P] [--port-enderecos P] [--chave KEY] [--constante ABCDE]"
                 " [--pasta DIR]\n";
    return 2;
}

void cadastro_demonstracao(kv::sim::ConfiguracaoSimuladorConsultas& c)
{
    kv::sim::EmpresaConsultada padaria;
    padaria.cnpj = QStringLiteral("87654321000198");
    padaria.codigo = QStringLiteral("1201");
    padaria.xNome = QStringLiteral("PADARIA E CONFEITARIA AURORA LTDA");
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
    padaria.cnaes_secundarios = {QStringLiteral("47.21-1-02 - Padaria e confeitaria com predominância de revenda")};
    c.empresas.push_back(padaria);

    kv::sim::EmpresaConsultada oficina;
    oficina.cnpj = QStringLiteral("33445566000186");
    oficina.codigo = QStringLiteral("S/N");  // some companies come without a code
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

} // namespace

int main(int argc, char** argv)
{
    kv::sim::ConfiguracaoSimuladorConsultas config;
    config.porta_empresa = 19007;
    config.porta_enderecos = 19016;
    config.chave = QStringLiteral("708215934460182735519046");
    config.constante = QStringLiteral("QVKDZ");
    for (int i = 1; i < argc; ++i) {
        const std::string opcao = argv[i];
        if (i + 1 >= argc)
            return uso("missing value after " + opcao);
        const std::string valor = argv[++i];
        if (opcao == "--port-empresa" && kv::sim::parse_number(valor, config.porta_empresa) && config.porta_empresa > 0
            && config.porta_empresa < 65536) {
        } else if (opcao == "--port-enderecos" && kv::sim::parse_number(valor, config.porta_enderecos)
                   && config.porta_enderecos > 0 && config.porta_enderecos < 65536) {
        } else if (opcao == "--chave") {
            config.chave = QString::fromStdString(valor);
        } else if (opcao == "--constante") {
            config.constante = QString::fromStdString(valor);
        } else if (opcao == "--pasta") {
            config.pasta_uploads = QString::fromLocal8Bit(valor.c_str());
        } else {
            return uso("invalid option " + opcao + " " + valor);
        }
    }
    cadastro_demonstracao(config);

    kv::sim::StopSignals parar;
    try {
        kv::sim::SimuladorConsultas simulador(config);
        simulador.iniciar();
        std::cout << "kv-lookup-sim listening on 127.0.0.1:" << simulador.porta_empresa() << " (companies) and 127.0.0.1:"
                  << simulador.porta_enderecos() << " (addresses, uploads, captcha)" << std::endl;
        parar.wait();
        simulador.parar();
    } catch (const std::exception& falha) {
        std::cerr << "kv-lookup-sim: " << falha.what() << std::endl;
        return 1;
    }
    return 0;
}
