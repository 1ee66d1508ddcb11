#include "tools/kv-admin/admin/cli.h"

#include <QCoreApplication>

#include <sys/stat.h>

int main(int argc, char* argv[])
{
    ::umask(S_IRWXG | S_IRWXO);  // the shop database and local.db hold passwords and the CSC
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    kv::admin::StandardInput in;
    return kv::admin::run_command(app.arguments().mid(1), out, err, in);
}
