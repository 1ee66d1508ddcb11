// kv-psp-sim: the PIX payment service provider simulator on its own, for
// demos and manual tests of a terminal.
//
//   kv-psp-sim --port 8444 --cert server.pem --key server.key --ca ca.pem
//              --client-id ID --client-secret SECRET [--pay-after N]
//
// With --pay-after N every charge is paid at its (N+1)th query, as if the
// customer paid while the terminal waited. Serves until SIGINT or SIGTERM.

#include "sim/common/simulator_program.h"
#include "sim/psp/psp_simulator.h"

#include <iostream>
#include <string>

namespace {

int usage(const std::string& problem)
{
    std::cerr << "kv-psp-sim: " << problem << "\n"
              << "usage: kv-psp-sim --port P --cert server.pem --key server.key --ca ca.pem\n"
              << "                  --client-id ID --client-secret SECRET [--pay-after N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    kv::sim::PspSimulatorConfig config;
    int payAfter = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return usage("missing value after " + option);
        const std::string value = argv[++i];
        if (option == "--port" && kv::sim::parse_number(value, config.port) && config.port >= 0 && config.port < 65536) {
        } else if (option == "--cert") {
            config.certFile = value;
        } else if (option == "--key") {
            config.keyFile = value;
        } else if (option == "--ca") {
            config.caFile = value;
        } else if (option == "--client-id") {
            config.clientId = value;
        } else if (option == "--client-secret") {
            config.clientSecret = value;
        } else if (option == "--pay-after" && kv::sim::parse_number(value, payAfter) && payAfter >= 0) {
        } else {
            return usage("invalid option " + option + " " + value);
        }
    }
    if (config.certFile.empty() || config.keyFile.empty() || config.caFile.empty())
        return usage("--cert, --key and --ca are required");
    if (config.clientId.empty() || config.clientSecret.empty())
        return usage("--client-id and --client-secret are required");
    if (payAfter >= 0) {
        config.everyCharge.assign(payAfter, "ATIVA");
        config.everyCharge.push_back("CONCLUIDA");
    }

    kv::sim::StopSignals stop;

    try {
        kv::sim::PspSimulator psp(config);
        psp.start();
        std::cout << "kv-psp-sim listening on " << psp.baseUrl() << std::endl;
        stop.wait();
        psp.stop();
    } catch (const std::exception& failure) {
        std::cerr << "kv-psp-sim: " << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
