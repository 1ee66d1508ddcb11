// kv-printer-sim: a network receipt printer on 127.0.0.1, for the demo and
// for tests of a terminal's printing.
//
//   kv-printer-sim --port 9100 --out DIR [--idle-ms 5000]
//
// Keeps every job in DIR as job-NNNN.bin (the bytes) and job-NNNN.png (the
// paper as it would look), prints the address it listens on and then one line
// a job, and serves until it receives SIGINT or SIGTERM.

#include "sim/printer/pasta_trabalhos.h"
#include "sim/printer/servidor_impressora.h"

#include <QGuiApplication>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>

using namespace kv::sim::impressora;

namespace {

int usage(const QString& problem)
{
    std::cerr << "kv-printer-sim: " << problem.toStdString() << "\n"
              << "usage: kv-printer-sim --port P --out DIR [--idle-ms MS]\n";
    return 2;
}

struct Options {
    int port = -1;
    int idle_ms = 5000;
    QString folder;
};

// What is wrong with the command line, or nothing.
QString read_options(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (i + 1 >= argc)
            return "missing value after " + option;
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        bool number = false;
        const int n = value.toInt(&number);
        if (option == "--port" && number && n >= 0 && n < 65536)
            options.port = n;
        else if (option == "--out" && !value.isEmpty())
            options.folder = value;
        else if (option == "--idle-ms" && number && n > 0)
            options.idle_ms = n;
        else
            return "invalid option " + option + " " + value;
    }
    if (options.port < 0 || options.folder.isEmpty())
        return "--port and --out are required";
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (const QString problem = read_options(argc, argv, options); !problem.isEmpty())
        return usage(problem);

    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr); // every thread started from here inherits the mask

    // Fonts need a QGuiApplication; the paper is drawn in memory, never shown,
    // so no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);

    try {
        PastaTrabalhos jobs(options.folder);
        std::mutex output;
        ServidorImpressora server(options.port, [&jobs, &output](const QByteArray& received) {
            const std::lock_guard lock(output);
            try {
                for (const QString& line : jobs.guardar(received))
                    std::cout << line.toStdString() << std::endl;
            } catch (const std::exception& failure) {
                std::cerr << "kv-printer-sim: " << failure.what() << std::endl;
            }
        }, std::chrono::milliseconds(options.idle_ms));
        {
            const std::lock_guard lock(output); // a job may arrive before this line is out
            std::cout << "kv-printer-sim listening on 127.0.0.1:" << server.porta() << ", jobs in "
                      << jobs.pasta().toStdString() << std::endl;
        }
        int received = 0;
        sigwait(&stop_signals, &received);
        server.parar();
    } catch (const std::exception& failure) {
        std::cerr << "kv-printer-sim: " << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
