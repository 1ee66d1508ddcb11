// kv-sefaz-sim: the tax-authority simulator on its own, for demos and manual
// tests of a terminal.
//
//   kv-sefaz-sim --port 8443 --cert server.pem --key server.key --ca ca.pem
//                [--csc ID:CSC]... [--schemas DIR] [--uf 35] [--tpamb 2]
//                [--deny-issuer CNPJ]... [--deny-recipient CPF/CNPJ]...
//
// Prints the address it serves and the service paths, then serves until it
// receives SIGINT or SIGTERM.

#include "sim/common/simulator_program.h"
#include "sim/sefaz/sefaz_simulator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

using kv::sim::SefazService;

namespace {

int usage(const std::string& problem)
{
    std::cerr << "kv-sefaz-sim: " << problem << "\n"
              << "usage: kv-sefaz-sim --port P --cert server.pem --key server.key --ca ca.pem [--csc ID:CSC]...\n"
              << "                    [--schemas DIR] [--uf CODE] [--tpamb 1|2] [--deny-issuer CNPJ]...\n"
              << "                    [--deny-recipient CPF/CNPJ]...\n";
    return 2;
}

// The schemas installed with the programs, beside the executable's folder
// (the build tree lays out bin/ and share/ the same way).
std::string installed_schema_dir()
{
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    return (program.parent_path().parent_path() / "share/voridu/schemas/nfe").lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv)
{
    kv::sim::SefazSimulatorConfig config;
    config.schemaDir = installed_schema_dir();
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
            config.ca_file = value;
        } else if (option == "--schemas") {
            config.schemaDir = value;
        } else if (option == "--csc" && value.find(':') != std::string::npos) {
            const auto colon = value.find(':');
            config.csc[value.substr(0, colon)] = value.substr(colon + 1);
        } else if (option == "--uf" && kv::sim::parse_number(value, config.cUF)) {
        } else if (option == "--tpamb" && kv::sim::parse_number(value, config.tp_amb) && (config.tp_amb == 1 || config.tp_amb == 2)) {
        } else if (option == "--deny-issuer") {
            config.deniedIssuers.insert(value);
        } else if (option == "--deny-recipient") {
            config.deniedRecipients.insert(value);
        } else {
            return usage("invalid option " + option + " " + value);
        }
    }
    if (config.certFile.empty() || config.keyFile.empty() || config.ca_file.empty())
        return usage("--cert, --key and --ca are required");

    kv::sim::StopSignals stop;

    try {
        kv::sim::SefazSimulator sefaz(config);
        sefaz.start();
        std::cout << "kv-sefaz-sim listening on " << sefaz.baseUrl() << std::endl;
        for (SefazService service : {SefazService::Autorizacao, SefazService::RetAutorizacao,
                                     SefazService::ConsultaProtocolo, SefazService::StatusServico,
                                     SefazService::RecepcaoEvento, SefazService::Inutilizacao,
                                     SefazService::ConsultaCadastro})
            std::cout << "  " << sefaz.url(service) << std::endl;
        stop.wait();
        sefaz.stop();
    } catch (const std::exception& failure) {
        std::cerr << "kv-sefaz-sim: " << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
