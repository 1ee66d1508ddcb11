#pragma once
// The demo shop with 200,000 generated products that the benchmarks of the
// running terminal use, seen through a terminal folder that points at it.
// scripts/bench makes it once per engine and names its folders in
// KV_BENCH_DEMO_SQLITE and KV_BENCH_DEMO_POSTGRES (each holds `terminal`); a
// benchmark program run alone makes its own.

#include "data/connection.h"

#include <functional>
#include "support/pg_scratch.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kv::bench {

constexpr int kDemoProducts = 200000;

// The computer name the benchmarks run the terminal as; its shift is open.
inline const QString kBenchComputer = QStringLiteral("BENCHKV01");

// True for SQLite; for PostgreSQL when the PG* environment names a server.
bool engine_available(data::Engine engine);

// Registers a program's cases on SQLite, and on PostgreSQL when a server is
// named, and runs them.
void run_on_both_engines(int& argc, char** argv, const std::function<void(data::Engine, const char*)>& register_for);

// The demo shop in the empty PostgreSQL database `conninfo` names, with its
// terminal folder in DIR/terminal. Give the conninfo without a password (the
// terminal's `path` stores it, and the throw-away clusters' passwords are
// longer than the setting holds): libpq takes it from PGPASSWORD.
void make_postgres_demo(const QString& dir, const QString& conninfo, int products);

class BenchDemo {
public:
    // Throws std::runtime_error when the shop cannot be made or opened.
    explicit BenchDemo(data::Engine engine);
    BenchDemo(const BenchDemo&) = delete;
    BenchDemo& operator=(const BenchDemo&) = delete;

    const QString& terminal() const { return terminal_; }

private:
    // A shop made for this program alone.
    std::unique_ptr<QTemporaryDir> own_;
    std::unique_ptr<test::PgScratch> pg_;
    QString terminal_;
};

// A copy of a terminal folder, pointing at the same shop, for a run that
// leaves a sale behind.
void copy_folder(const QString& from, const QString& to);

} // namespace kv::bench
