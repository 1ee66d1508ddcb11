// kv-demo-postgres DIR CONNINFO [PRODUCTS]: the demo shop with PRODUCTS
// generated products (200,000 when not given) in the empty PostgreSQL
// database CONNINFO names, and a terminal folder pointing at it in
// DIR/terminal.

#include "bench/demo_shop/bench_demo.h"

#include <QCoreApplication>
#include <QTextStream>

#include <stdexcept>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    bool ok = args.size() == 2;
    int products = kv::bench::kDemoProducts;
    if (args.size() == 3)
        products = args[2].toInt(&ok);
    if (!ok || products < 0) {
        err << "usage: kv-demo-postgres DIR CONNINFO [PRODUCTS]\n";
        return 2;
    }
    try {
        kv::bench::make_postgres_demo(args[0], args[1], products);
    } catch (const std::exception& error) {
        err << QString::fromStdString(error.what()) << '\n';
        return 1;
    }
    return 0;
}
