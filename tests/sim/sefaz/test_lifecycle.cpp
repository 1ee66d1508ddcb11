#include "tests/sim/sefaz/sefaz_fixture.h"

#include <stdexcept>

namespace kv::sim::test {
namespace {

SefazSimulatorConfig config_of(const SefazEnvironment& environment)
{
    SefazSimulatorConfig config;
    config.certFile = environment.server().certFile;
    config.keyFile = environment.server().keyFile;
    config.ca_file = environment.ca_file();
    config.schemaDir = environment.schemaDir();
    return config;
}

TEST(SefazLifecycle, StartsOnTheGivenPortAndStopsAtOnce)
{
    SefazEnvironment& environment = SefazEnvironment::instance();
    SefazSimulatorConfig config = config_of(environment);
    SefazSimulator first(config);
    first.start();
    first.stop();

    config.port = environment.sefaz().port();
    SefazSimulator taken(config);
    EXPECT_THROW(taken.start(), std::runtime_error);
}

TEST(SefazLifecycle, MissingFilesAreReportedAtConstruction)
{
    for (auto spoil : {+[](SefazSimulatorConfig& config) { config.keyFile = "/nonexistent/server.key"; },
                       +[](SefazSimulatorConfig& config) { config.ca_file = "/nonexistent/ca.pem"; },
                       +[](SefazSimulatorConfig& config) { config.schemaDir = "/nonexistent"; }}) {
        SefazSimulatorConfig config = config_of(SefazEnvironment::instance());
        spoil(config);
        EXPECT_THROW(SefazSimulator{config}, std::runtime_error);
    }
}

}  // namespace
}  // namespace kv::sim::test
