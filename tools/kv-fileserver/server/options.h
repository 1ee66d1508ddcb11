#pragma once
// The service's settings, from its command line and its configuration file
// (one "name = value" a line, "#" starts a comment; the names are those of
// the options without their dashes).

#include "tools/kv-fileserver/server/file_service.h"

#include <QStringList>

#include <variant>

namespace kv::fileserver {

struct Options {
    FileServiceSettings service;
    QString listen_address = QStringLiteral("0.0.0.0");
    int port = 12003;
};

inline const QString kUsage = QStringLiteral(
    "uso: kv-fileserver [--config ARQUIVO] --root PASTA [--name NOME]... --allow ENDERECO...\n"
    "                   [--listen ENDERECO] [--port N] [--terminal-port N]\n"
    "  --root           a pasta de dados servida\n"
    "  --name           outro nome da pasta nos terminais (ex.: c:\\norvex\\ql77-r\\dados)\n"
    "  --allow          endereço IPv4 de um terminal atendido\n"
    "  --listen/--port  onde o serviço escuta (0.0.0.0:12003)\n"
    "  --terminal-port  porta do servidor de comandos dos terminais (80)\n");

// The options, or the message that says what is wrong with them.
std::variant<Options, QString> parse_options(const QStringList& arguments);

} // namespace kv::fileserver
