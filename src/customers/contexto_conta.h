#pragma once
// What the operations on an agreement account need from the running
// terminal.

#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/data_folder_files.h"
#include "platform/host_identity.h"

namespace kv::customers {

struct ContextoConta {
    data::Connection& shared;
    data::OperatorSession& sessao;
    platform::Alerts& alerts;
    const platform::Clock& clock;
    const platform::HostIdentity& host;
    platform::DataFolderFiles& arquivos; // the deletion logs of the data folder
};

// Beeps and shows the refusal; always false, so a check reads
// `return recusa(ctx, kMensagem);`.
bool recusa(ContextoConta& ctx, const QString& mensagem);

} // namespace kv::customers
