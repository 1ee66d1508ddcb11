// kv-gateway-sim: the card gateway client's local JSON interface on
// 127.0.0.1, for the demo and for tests of the terminal's gateway payments.
//
//   kv-gateway-sim --port 6060 --email E --password P [--pending N]
//
// Every payment is answered N times "PENDING" (2 by default), then
// "APPROVED". Serves until SIGINT or SIGTERM.

#include "sim/gateway/simulador_gateway.h"

#include <csignal>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

volatile std::sig_atomic_t parar = 0;

void ao_sinal(int)
{
    parar = 1;
}

} // namespace

int main(int argc, char** argv)
{
    int porta = 6060;
    int pendentes = 2;
    QString email;
    QString senha;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcao = argv[i];
        const char* valor = argv[i + 1];
        if (opcao == "--port")
            porta = std::stoi(valor);
        else if (opcao == "--email")
            email = QString::fromLocal8Bit(valor);
        else if (opcao == "--password")
            senha = QString::fromLocal8Bit(valor);
        else if (opcao == "--pending")
            pendentes = std::stoi(valor);
        else {
            std::cerr << "usage: kv-gateway-sim --port P --email E --password S [--pending N]\n";
            return 2;
        }
    }
    if (email.isEmpty()) {
        std::cerr << "kv-gateway-sim: --email is required\n";
        return 2;
    }
    kv::sim::SimuladorGateway simulador(email, senha);
    kv::sim::SimuladorGateway::Roteiro padrao;
    padrao.pendentes = pendentes;
    simulador.set_padrao(padrao);
    std::signal(SIGINT, ao_sinal);
    std::signal(SIGTERM, ao_sinal);
    const int aberta = simulador.iniciar(porta);
    std::cout << "kv-gateway-sim listening on 127.0.0.1:" << aberta << std::endl;
    while (!parar)
        pause();
    simulador.parar();
    return 0;
}
