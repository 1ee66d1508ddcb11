#pragma once

#include "tools/kv-admin/admin/demo_products.h"

namespace kv::admin {

// A varied product for sizing runs, always the same for the same index
// (0, 1, …); its barcode and reference never collide with the demo's own.
DemoProduct generated_product(int index);

} // namespace kv::admin
