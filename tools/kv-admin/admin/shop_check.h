#pragma once
// What a counter needs before its first sale, one line per piece: OK, or
// what to do. A blocking line means the terminal cannot sell yet.

#include "data/connection.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace kv::admin {

struct CheckLine {
    enum class State { Ok, Warning, Blocking };
    QString subject;
    State state = State::Ok;
    QString detail;  // what is there, or what to do
};

bool blocks_selling(const QList<CheckLine>& lines);

// Whether the receipt printer the terminal names answers; the reason when it
// does not.
using PrinterProbe = std::function<QString(const QString& printer)>;
QString probe_printer(const QString& printer);

struct CheckContext {
    QDateTime now;
    PrinterProbe printer = probe_printer;
};

// The shop's own pieces: tables, a manager, payment forms, identity, CSC,
// series, environment, the state's web-service addresses.
QList<CheckLine> check_shop(data::Connection& shop);

// The terminal folder: its data reachable, then the shop's lines and the
// terminal's own (tables, certificate, settings, technician, printer).
QList<CheckLine> check_terminal(const QString& terminalDir, const CheckContext& context);

} // namespace kv::admin
