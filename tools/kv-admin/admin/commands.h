#pragma once
// The commands of kv-admin, by subject.

#include "tools/kv-admin/admin/arguments.h"

#include <QList>

namespace kv::admin {

QList<Command> shop_commands();      // init-shop, shop-identity, init-terminal, demo
QList<Command> operator_commands();  // operator add, list, passwd, disable
QList<Command> import_commands();    // import-products, import-customers, import-forms
QList<Command> fiscal_commands();    // fiscal certificate, csc, environment, series, technician
QList<Command> check_commands();     // check
QList<Command> backup_commands();    // backup, restore

} // namespace kv::admin
