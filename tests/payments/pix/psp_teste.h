#pragma once

// The simulated PSP on loopback for the PIX client and flows, with a
// throw-away authority that signs its server certificate and the shop's
// client certificates (a PEM pair and a PKCS#12 file).

#include "payments/pix/configuracao_pix.h"
#include "sim/psp/psp_simulator.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

namespace kv::payments::test {

inline constexpr const char* kClientId = "loja-demo";
inline constexpr const char* kClientSecret = "segredo-da-loja";
inline constexpr const char* kChavePix = "11222333000181";
inline constexpr const char* kSenhaPfx = "1234";

// Files of the authority, made once per build folder.
struct ArquivosPki {
    QString pasta;
    QString ca() const { return pasta + QStringLiteral("/ca.pem"); }
    QString certificadoServidor() const { return pasta + QStringLiteral("/server.pem"); }
    QString chaveServidor() const { return pasta + QStringLiteral("/server.key"); }
    QString certificadoLoja() const { return pasta + QStringLiteral("/loja.pem"); }
    QString chaveLoja() const { return pasta + QStringLiteral("/loja.key"); }
    QString pfxLoja() const { return pasta + QStringLiteral("/loja.pfx"); }
};
const ArquivosPki& arquivos_pki();

// The simulator started on any free port for one test.
class PspDeTeste {
public:
    PspDeTeste();

    sim::PspSimulator& sim() { return *psp_; }
    // A provider that takes a PEM pair, pointed at the simulator.
    ConfiguracaoPix configuracao() const;

private:
    std::unique_ptr<sim::PspSimulator> psp_;
};

} // namespace kv::payments::test
