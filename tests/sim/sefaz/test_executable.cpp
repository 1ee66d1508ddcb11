#include "tests/sim/sefaz/sefaz_fixture.h"

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace kv::sim::test {
namespace {

struct Launched {
    pid_t pid = -1;
    FILE* output = nullptr;
};

Launched launch(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), std::string(KV_BIN_DIR) + "/kv-sefaz-sim");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    Launched launched;
    EXPECT_EQ(posix_spawn(&launched.pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    launched.output = ::fdopen(pipeEnds[0], "r");
    return launched;
}

std::string first_line(FILE* output)
{
    char line[512] = {0};
    return std::fgets(line, sizeof line, output) ? std::string(line) : std::string();
}

int exitCode(const Launched& launched)
{
    int status = 0;
    ::waitpid(launched.pid, &status, 0);
    std::fclose(launched.output);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SefazExecutable, ServesUntilTerminated)
{
    const SefazEnvironment& environment = SefazEnvironment::instance();
    const Launched simulator = launch({"--port", "0", "--cert", environment.server().certFile, "--key",
                                       environment.server().keyFile, "--ca", environment.ca_file(), "--csc", "1:SEGREDO",
                                       "--uf", "35"});
    const std::string banner = first_line(simulator.output);
    const std::string prefix = "kv-sefaz-sim listening on ";
    const bool listening = banner.rfind(prefix, 0) == 0;
    HttpResult result;
    if (listening)
        result = post(banner.substr(prefix.size(), banner.size() - prefix.size() - 1) + "/ws/NFeStatusServico4.asmx",
                      soap_envelope(SefazService::StatusServico,
                                   "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                   "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"),
                      &environment.shop());
    ::kill(simulator.pid, SIGTERM);

    EXPECT_TRUE(listening) << banner;
    EXPECT_EQ(answer_of(result).cStat(), 107);
    EXPECT_EQ(exitCode(simulator), 0);
}

TEST(SefazExecutable, RefusesIncompleteOrInvalidOptions)
{
    const SefazEnvironment& environment = SefazEnvironment::instance();
    const std::vector<std::vector<std::string>> invalid = {
        {"--port", "0"},
        {"--port", "80a", "--cert", "a", "--key", "b", "--ca", "c"},
        {"--csc", "sem-separador", "--cert", "a", "--key", "b", "--ca", "c"},
        {"--cert"},
    };
    for (const auto& arguments : invalid) {
        const Launched refused = launch(arguments);
        EXPECT_NE(first_line(refused.output).find("kv-sefaz-sim: "), std::string::npos);
        EXPECT_EQ(exitCode(refused), 2);
    }
    const Launched missingFiles = launch({"--cert", "/nonexistent.pem", "--key", "/nonexistent.key", "--ca",
                                          environment.ca_file()});
    EXPECT_NE(first_line(missingFiles.output).find("kv-sefaz-sim: "), std::string::npos);
    EXPECT_EQ(exitCode(missingFiles), 1);
}

}  // namespace
}  // namespace kv::sim::test
