#pragma once
// Each group of tables is declared in its own file; the catalogue joins them.

#include "data/catalogue/table_def.h"

#include <vector>

namespace kv::data {

// A payment form is named by `formas`.`descricao`, and every payment line keeps
// that name to find its form again: the copies are as wide as the original so
// that no name is cut and lost.
inline constexpr int kPaymentFormWidth = 21;

std::vector<TableDef> product_tables();
std::vector<TableDef> people_tables();
std::vector<TableDef> shop_configuration_tables();
std::vector<TableDef> completed_sale_tables();
std::vector<TableDef> fiscal_document_tables();
std::vector<TableDef> presale_tables();
std::vector<TableDef> shift_and_cash_tables();
std::vector<TableDef> account_tables();
std::vector<TableDef> terminal_setting_tables();
std::vector<TableDef> fiscal_setting_tables();
std::vector<TableDef> label_tables();
std::vector<TableDef> return_and_stock_tables();
std::vector<TableDef> service_order_tables();
std::vector<TableDef> purchase_tables();
std::vector<TableDef> sale_in_progress_tables();

} // namespace kv::data
