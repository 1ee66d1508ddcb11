#pragma once
// Each group of tables is declared in its own file; the catalogue joins them.

#include "data/catalogue/table_def.h"

#include <vector>

namespace kv::data {

// A payment form is named by `formas`.`descricao`, and every payment line keeps
// that name to find its form again: the copies are as wide as the original so
// that no name is cut and lost.
inline constexpr int kPaymentFormWidth = 21;

std::vector<TableDef> productTables();
std::vector<TableDef> peopleTables();
std::vector<TableDef> shopConfigurationTables();
std::vector<TableDef> completedSaleTables();
std::vector<TableDef> fiscalDocumentTables();
std::vector<TableDef> presaleTables();
std::vector<TableDef> shiftAndCashTables();
std::vector<TableDef> accountTables();
std::vector<TableDef> terminalSettingTables();
std::vector<TableDef> fiscalSettingTables();
std::vector<TableDef> labelTables();
std::vector<TableDef> returnAndStockTables();
std::vector<TableDef> serviceOrderTables();
std::vector<TableDef> purchaseTables();
std::vector<TableDef> saleInProgressTables();

} // namespace kv::data
