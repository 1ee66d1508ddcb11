// kv-lookup-sim: the lookup service on its own, for the demo and manual
// tests of a terminal, with a few companies and addresses of Porto Alegre.
//
//   kv-lookup-sim [--port-empresa 19007] [--port-enderecos 19016]
//                 [--chave KEY] [--constante ABCDE] [--pasta DIR]
//
// The key and the constant default to those a terminal is built with.
// Uploaded NFC-e land in DIR when given. Serves until SIGINT or SIGTERM.

#include "sim/common/simulator_program.h"
#include "sim/lookup/cadastro_demonstracao.h"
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
    kv::sim::cadastro_demonstracao(config);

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
