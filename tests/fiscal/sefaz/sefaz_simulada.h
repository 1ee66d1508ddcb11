#pragma once

#include "fiscal/nfe/nfce_signing.h"
#include "fiscal/sefaz/cliente_sefaz.h"
#include "sim/sefaz/sefaz_simulator.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kv::fiscal::test {

// A simulated tax authority over HTTPS with a throw-away PKI, and the shop's
// certificate that it trusts. Fixtures keep one for their whole suite.
class SimuladorSefazTls {
public:
    SimuladorSefazTls();
    ~SimuladorSefazTls();

    // Holds ca.pem, server.pem, server.key and shop.pfx (password "1234").
    QString pasta() const { return pasta_.path(); }
    sim::SefazSimulator& sefaz() { return *sefaz_; }
    const ShopCertificate& certificado() const { return *certificado_; }
    ConfiguracaoSefaz configuracao() const;

private:
    QTemporaryDir pasta_;
    std::unique_ptr<ShopCertificate> certificado_;
    std::unique_ptr<sim::SefazSimulator> sefaz_;
};

// One simulated tax authority per test suite.
class SefazSimulada : public ::testing::Test {
public:
    static QString pasta() { return simulador_->pasta(); }

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void TearDown() override;

    static sim::SefazSimulator& sefaz() { return simulador_->sefaz(); }
    static const ShopCertificate& certificado() { return simulador_->certificado(); }

    static ConfiguracaoSefaz configuracao() { return simulador_->configuracao(); }
    static ClienteSefaz cliente(const ConfiguracaoSefaz& config = configuracao());

    // A fresh number each call, signed NFC-e of the sample shop.
    static SignedNfce nfce_assinada(TipoEmissao emissao = TipoEmissao::Normal);

private:
    static inline SimuladorSefazTls* simulador_ = nullptr;
};

}  // namespace kv::fiscal::test
