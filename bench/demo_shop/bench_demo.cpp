/*
 * Builds or reuses the demo shop for the terminal benchmarks and opens a shift on it. BenchDemo
 * uses the folder in KV_BENCH_DEMO_SQLITE or KV_BENCH_DEMO_POSTGRES when that variable is set.
 * Otherwise it builds the shop in a temporary folder it owns: with create_demo on SQLite, or on a
 * scratch PostgreSQL database through make_postgres_demo, which fills and analyses the shop and
 * writes a terminal folder pointing at it. In every case the terminal sits in DIR/terminal, and
 * the constructor ends by opening shift 1 there. copy_folder clones that folder, and
 * run_on_both_engines registers and runs a program's cases.
 */
#include "bench/demo_shop/bench_demo.h"

#include <benchmark/benchmark.h>

#include "cash/turnos.h"
#include "data/data_module.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "tools/kv-admin/admin/demo_shop.h"
#include "tools/kv-admin/admin/shop_init.h"
#include "tools/kv-admin/admin/terminal_init.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <stdexcept>

namespace kv::bench {

namespace {

QString terminal_in(const QString& dir)
{
    return QDir(dir).filePath(QStringLiteral("terminal"));
}

// The benchmarks start on an open shift, as any start after the first.
void open_shift(const QString& terminal)
{
    // Loads whatever shift is open, then opens shift 1 for the fixed bench computer; a false
    // return from abrir_turno becomes an exception, so the constructor fails rather than
    // benchmarking a terminal without a shift.
    data::DataModule dados(terminal);
    const platform::SystemClock clock;
    const platform::FixedHostIdentity host(kBenchComputer);
    cash::Turnos turnos(dados.shared(), clock, host);
    turnos.carregar_turno_aberto();
    if (!turnos.abrir_turno(1))
        throw std::runtime_error("the shift of the benchmark's computer belongs to another operator");
}

} // namespace

bool engine_available(data::Engine engine)
{
    return engine == data::Engine::SQLite || test::postgres_available();
}

void make_postgres_demo(const QString& dir, const QString& conninfo, int products)
{
    const admin::DemoOptions options{QDate::currentDate(), products};
    admin::init_shop_postgres(conninfo, false, [&](data::Connection& shop) { admin::fill_demo_shop(shop, options); });
    // Refreshes PostgreSQL's planner statistics for every table after the generated rows are
    // written.
    data::Connection::open_postgres(conninfo).exec(QStringLiteral("analyze"));
    const QString terminal = terminal_in(dir);
    QDir().mkpath(terminal);
    admin::ShopLocation location;
    location.conninfo = conninfo;
    admin::init_terminal(terminal, location, false, admin::fill_demo_terminal);
}

BenchDemo::BenchDemo(data::Engine engine)
{
    // A folder given in the environment is used as it is, and nothing is built or owned; own_ and
    // pg_ stay empty then.
    const char* given = engine == data::Engine::SQLite ? "KV_BENCH_DEMO_SQLITE" : "KV_BENCH_DEMO_POSTGRES";
    QString dir = qEnvironmentVariable(given);
    if (dir.isEmpty()) {
        own_ = std::make_unique<QTemporaryDir>();
        dir = own_->path();
        if (engine == data::Engine::SQLite) {
            admin::create_demo(dir, {QDate::currentDate(), kDemoProducts}, false);
        } else {
            pg_ = std::make_unique<test::PgScratch>();
            // The conninfo carries no password, as the header requires for the terminal's stored
            // path.
            make_postgres_demo(dir,
                             QStringLiteral("host=%1 port=%2 user=%3 dbname=%4 sslmode=disable")
                                 .arg(pg_->host())
                                 .arg(pg_->port())
                                 .arg(pg_->user(), pg_->database()),
                             kDemoProducts);
        }
    }
    terminal_ = terminal_in(dir);
    // DataModuleError is turned into std::runtime_error, joining its message and detail with a
    // space, which is the only exception type the header promises.
    try {
        open_shift(terminal_);
    } catch (const data::DataModuleError& error) {
        throw std::runtime_error((error.message() + u' ' + error.detail()).toStdString());
    }
}

// Walks the tree recursively, hidden entries included, recreating each directory and copying each
// file to the same relative path; QFile::copy does not overwrite, so the target should be a fresh
// folder, and any failed entry throws.
void copy_folder(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
    QDir().mkpath(to);
    const QDir source(from);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        const bool copied = files.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(path, target);
        if (!copied)
            throw std::runtime_error(("cannot copy " + path + " to " + target).toStdString());
    }
}

// SQLite cases are always registered; PostgreSQL cases only when engine_available finds a server.
void run_on_both_engines(int& argc, char** argv, const std::function<void(data::Engine, const char*)>& register_for)
{
    benchmark::Initialize(&argc, argv);
    register_for(data::Engine::SQLite, "SQLite");
    if (engine_available(data::Engine::PostgreSQL))
        register_for(data::Engine::PostgreSQL, "PostgreSQL");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

} // namespace kv::bench
