#include "tools/kv-admin/admin/cli.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return kv::admin::run_command(app.arguments().mid(1), out, err);
}
