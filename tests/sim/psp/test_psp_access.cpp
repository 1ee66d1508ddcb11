#include "sim/psp/psp_simulator.h"
#include "tests/sim/sefaz/sefaz_fixture.h"

#include <curl/curl.h>

namespace kv::sim::test {
namespace {

// The PSP serves only clients holding a certificate of its authority, and
// issues tokens only for its own client credentials.
TEST(PspSimulatorAccess, RequiresTheAuthoritysClientCertificateAndTheClientCredentials)
{
    const SefazEnvironment& environment = SefazEnvironment::instance();
    PspSimulatorConfig config;
    config.certFile = environment.server().certFile;
    config.keyFile = environment.server().keyFile;
    config.caFile = environment.ca_file();
    config.clientId = "loja";
    config.clientSecret = "segredo";
    PspSimulator psp(config);
    psp.start();
    const std::string token = psp.baseUrl() + "/oauth/token";

    EXPECT_NE(post(token, "grant_type=client_credentials", nullptr).curlCode, CURLE_OK);
    EXPECT_NE(post(token, "grant_type=client_credentials", &environment.foreign_shop()).curlCode, CURLE_OK);

    const HttpResult anonymous = post(token, "grant_type=client_credentials", &environment.shop());
    EXPECT_EQ(anonymous.curlCode, CURLE_OK);
    EXPECT_EQ(anonymous.status, 401);
    EXPECT_NE(anonymous.body.find("invalid_client"), std::string::npos) << anonymous.body;
    EXPECT_EQ(psp.count(PspOperation::Token), 1);
}

}  // namespace
}  // namespace kv::sim::test
