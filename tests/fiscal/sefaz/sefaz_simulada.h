#pragma once

#include "fiscal/nfe/nfce_signing.h"
#include "fiscal/sefaz/cliente_sefaz.h"
#include "sim/sefaz/sefaz_simulator.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kv::fiscal::test {

// One simulated tax authority per test program, over HTTPS with a
// throw-away PKI, and the shop's certificate that it trusts.
class SefazSimulada : public ::testing::Test {
public:
    // Holds ca.pem, server.pem, server.key and shop.pfx (password "1234").
    static QString pasta() { return pasta_->path(); }

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void TearDown() override;

    static sim::SefazSimulator& sefaz() { return *sefaz_; }
    static const ShopCertificate& certificado() { return *certificado_; }


    static ConfiguracaoSefaz configuracao();
    static ClienteSefaz cliente(const ConfiguracaoSefaz& config = configuracao());

    // A fresh number each call, signed NFC-e of the sample shop.
    static SignedNfce nfce_assinada(TipoEmissao emissao = TipoEmissao::Normal);

private:
    static inline QTemporaryDir* pasta_ = nullptr;
    static inline ShopCertificate* certificado_ = nullptr;
    static inline sim::SefazSimulator* sefaz_ = nullptr;
};

}  // namespace kv::fiscal::test
