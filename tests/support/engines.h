#pragma once
// The engines a test runs on, for INSTANTIATE_TEST_SUITE_P: SQLite always,
// PostgreSQL when the PG* environment names a server (the test script's
// pg_virtualenv sets it).

#include "data/catalogue/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::test {

std::vector<data::Engine> available_engines();

inline auto engines() { return ::testing::ValuesIn(available_engines()); }

// "SQLite" or "PostgreSQL", the last part of each case's name.
std::string engine_name(const ::testing::TestParamInfo<data::Engine>& info);

} // namespace kv::test

// Runs every case of `fixture` on each available engine.
#define KV_BOTH_ENGINES(fixture) INSTANTIATE_TEST_SUITE_P(Engines, fixture, kv::test::engines(), kv::test::engine_name)
