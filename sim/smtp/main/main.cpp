// kv-smtp-sim: a mail server on 127.0.0.1 that keeps what it is sent, for
// the demo and for tests of a terminal's e-mail.
//
//   kv-smtp-sim --port 2525 --out DIR [--user U --password P]
//               [--cert server.pem --key server.key [--implicit-tls]]
//
// Keeps every message in DIR as message-NNNN.eml, prints the address it
// listens on and then one line a message, and serves until it receives
// SIGINT or SIGTERM. With a certificate it offers STARTTLS (and requires it),
// or speaks TLS from the first byte with --implicit-tls.

#include "sim/smtp/mime_reader.h"
#include "sim/smtp/smtp_sink.h"

#include <csignal>
#include <iostream>
#include <mutex>
#include <string>

using namespace kv::sim::smtp;

namespace {

int usage(const std::string& problem)
{
    std::cerr << "kv-smtp-sim: " << problem << "\n"
              << "usage: kv-smtp-sim --port P --out DIR [--user U --password P] "
                 "[--cert PEM --key PEM [--implicit-tls]]\n";
    return 2;
}

// What is wrong with the command line, or nothing.
std::string read_options(int argc, char** argv, SmtpSink::Config& config)
{
    bool port = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--implicit-tls") {
            config.implicitTls = true;
            continue;
        }
        if (i + 1 >= argc)
            return "missing value after " + option;
        const std::string value = argv[++i];
        if (option == "--port") {
            try {
                std::size_t used = 0;
                config.port = std::stoi(value, &used);
                port = used == value.size() && config.port >= 0 && config.port < 65536;
            } catch (const std::exception&) {
                port = false;
            }
            if (!port)
                return "invalid port " + value;
        } else if (option == "--out" && !value.empty()) {
            config.folder = value;
        } else if (option == "--user") {
            config.user = value;
        } else if (option == "--password") {
            config.password = value;
        } else if (option == "--cert") {
            config.certificateFile = value;
        } else if (option == "--key") {
            config.keyFile = value;
        } else {
            return "invalid option " + option + " " + value;
        }
    }
    if (!port || config.folder.empty())
        return "--port and --out are required";
    if (config.certificateFile.empty() != config.keyFile.empty())
        return "--cert and --key go together";
    if (config.implicitTls && config.certificateFile.empty())
        return "--implicit-tls needs --cert and --key";
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    SmtpSink::Config config;
    if (const std::string problem = read_options(argc, argv, config); !problem.empty())
        return usage(problem);

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);  // every thread started from here inherits the mask

    try {
        std::mutex output;
        SmtpSink sink(config, [&output](const ReceivedMessage& message) {
            const MimeView view = read_mime(message.data);
            const std::lock_guard lock(output);
            std::cout << message.file << " from " << message.mailFrom << " to";
            for (const std::string& recipient : message.recipients)
                std::cout << ' ' << recipient;
            std::cout << ": " << view.header("subject") << " (" << view.attachments.size() << " attachments)"
                      << std::endl;
        });
        {
            const std::lock_guard lock(output);
            std::cout << "kv-smtp-sim listening on 127.0.0.1:" << sink.port()
                      << (config.certificateFile.empty() ? "" : config.implicitTls ? " (TLS)" : " (STARTTLS)")
                      << ", messages in " << config.folder << std::endl;
        }
        int received = 0;
        sigwait(&stopSignals, &received);
        sink.stop();
    } catch (const std::exception& error) {
        std::cerr << "kv-smtp-sim: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
