#include "support/engines.h"

#include "support/pg_scratch.h"

namespace kv::test {

std::vector<data::Engine> available_engines()
{
    if (postgres_available())
        return {data::Engine::SQLite, data::Engine::PostgreSQL};
    return {data::Engine::SQLite};
}

std::string engine_name(const ::testing::TestParamInfo<data::Engine>& info)
{
    return info.param == data::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

} // namespace kv::test
