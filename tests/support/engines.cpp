#include "support/engines.h"

#include "support/pg_scratch.h"

namespace kv::test {

std::vector<data::Engine> availableEngines()
{
    if (postgresAvailable())
        return {data::Engine::SQLite, data::Engine::PostgreSQL};
    return {data::Engine::SQLite};
}

std::string engineName(const ::testing::TestParamInfo<data::Engine>& info)
{
    return info.param == data::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

} // namespace kv::test
