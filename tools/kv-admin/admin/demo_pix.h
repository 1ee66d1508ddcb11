#pragma once
// The demo terminal's PIX provider: the PSP simulator on loopback, which
// scripts/demo starts beside the terminal with the same port and client
// credentials; the shop's test certificate is its client certificate.

#include "data/connection.h"

#include <QString>

namespace kv::admin {

// The simulator's port and the client credentials it accepts; scripts/demo
// starts it with the same.
inline constexpr int kDemoPspPort = 8444;
inline constexpr const char* kDemoPspClientId = "demo-pix";
inline constexpr const char* kDemoPspClientSecret = "demo-pix-segredo";

struct DemoPix {
    QString caFile;       // the authority of the simulator's certificate
    QString pfxFile;      // the shop's client certificate
    QString pfxPassword;
    QString chave;        // the shop's PIX key (its CNPJ)
    QString nomeRecebedor;
    QString cidade;
    QString cep;
};

// `path` set for the simulator as for a provider taking a PKCS#12 client
// certificate, with a two-minute charge shown on the screen.
void fill_demo_pix(const DemoPix& demo, data::Connection& terminal);

} // namespace kv::admin
