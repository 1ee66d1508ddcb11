#pragma once
// What the search windows of the sale screen need from the running terminal.

#include "data/connection.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/data_folder_files.h"
#include "platform/host_identity.h"
#include "sale/product_lookup.h"

#include <QString>

#include <functional>

namespace kv::sale {

struct ContextoBusca {
    data::Connection& shared;
    platform::Alerts& alerts;
    const platform::HostIdentity& host;
    const platform::Clock& clock;
    platform::DataFolderFiles& arquivosDados; // the data folder's files: observations
    int quemfez = 0;        // the operator's code
    QString pastaDados;     // the shop's data folder, in local form
    QString pasta_terminal;  // the terminal folder: grid layouts and "temp"
    bool infosProd = false; // `path`.`KV_infos_prod`: the observation memo under the list

    // F3 (the label window) and Ctrl+I (the product's history) belong to
    // windows still to come: without a hook the key says so and the label
    // button is disabled.
    std::function<void(const ProdutoCadastro&)> etiquetas;
    std::function<void(const ProdutoCadastro&)> historico;
};

} // namespace kv::sale
