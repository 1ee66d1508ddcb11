#pragma once
// A demonstration shop in Rio Grande do Sul with one terminal pointing at it.

#include "data/connection.h"
#include "tools/kv-admin/admin/progress_reporter.h"

#include <QDate>
#include <QString>

namespace kv::admin {

struct DemoOptions {
    QDate today;                 // promotions run around it
    int generatedProducts = 0;   // added to the shop's own goods
};

// The shop's rows: `sistema`, `confignf`, cities, customers, operators and their
// access codes, payment forms, instalment plans, products with
// compositions and a promotion. Run inside the caller's transaction;
// `progress` follows the generated products.
void fill_demo_shop(data::Connection& shop, const DemoOptions& options,
                  ProgressReporter& progress = ProgressReporter::silent());

// Terminal settings of the demo: no passwords asked, change and returned
// goods booked on the demo's forms, scale labels enabled, the receipt
// printer on the simulator's port.
void fill_demo_terminal(data::Connection& terminal);

// DIR/dados (the shop) and DIR/terminal (a terminal folder pointing at it).
// Refuses existing data unless `force`; on failure nothing it created stays.
void create_demo(const QString& dir, const DemoOptions& options, bool force,
                ProgressReporter& progress = ProgressReporter::silent());

// The shop on a PostgreSQL server and `terminals` cashier counters in remote
// mode, DIR/caixa1 and on, the data folder they name left at its default;
// DIR/dados is the folder the file service is to serve as that name. On
// failure the folders it created go; the shop's tables stay on the server.
void create_postgres_demo(const QString& dir, const QString& conninfo, int terminals, const DemoOptions& options,
                          bool force, ProgressReporter& progress = ProgressReporter::silent());

// DIR/caixaN.
QString demo_counter_folder(const QString& dir, int counter);

} // namespace kv::admin
