// kv-fileserver: the file service of a shop's data folder, run in the
// foreground beside the database server (systemd keeps it running).

#include "tools/kv-fileserver/server/file_server.h"
#include "tools/kv-fileserver/server/options.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto parsed = kv::fileserver::parse_options(app.arguments().mid(1));
    if (const QString* error = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "kv-fileserver: %s\n%s", error->toLocal8Bit().constData(),
                     kv::fileserver::kUsage.toLocal8Bit().constData());
        return 2;
    }
    const auto& options = std::get<kv::fileserver::Options>(parsed);
    kv::fileserver::FileServer server(options.service, options.listen_address, options.port);
    if (!server.bind()) {
        std::fprintf(stderr, "kv-fileserver: a porta %d não está livre em %s\n", options.port,
                     options.listen_address.toLocal8Bit().constData());
        return 1;
    }
    std::fprintf(stderr, "kv-fileserver: servindo %s em %s:%d para %s\n",
                 options.service.root.toLocal8Bit().constData(), options.listen_address.toLocal8Bit().constData(),
                 server.port(), options.service.allowed_clients.join(QLatin1Char(' ')).toLocal8Bit().constData());
    server.run();
    return 0;
}
