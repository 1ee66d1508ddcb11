#pragma once
// The manager's own changes to a row: deleting a document that never left
// and taking a row out of (or back into) the automatic treatment.

#include "fiscal/emissao/linha_nfce.h"
#include "platform/data_folder_files.h"

#include <QDateTime>
#include <QString>

namespace kv::fiscal {

enum class ExclusaoNfce {
    Permitida,
    Emitida,        // transmitted or voided: the authority knows the number
    Contingencia,   // issued in contingency: the customer holds it; it must still be sent
};

ExclusaoNfce exclusao_permitida(const LinhaNfce& linha);

// Writes "logs/nfce-apagar-<numero>-<yyyy-MM-dd-hh-mm-ss>.txt" with who did it
// from where, then deletes the row and its items, payments, detail and log
// in one transaction. Nothing is deleted when the log cannot be written
// (false). The caller has checked exclusao_permitida and asked the operator.
bool apagar_nfce(data::Connection& loja, platform::DataFolderFiles& arquivos, const LinhaNfce& linha,
                 const QString& operador, const QString& computador, const QDateTime& agora);

// Whether the row can be archived: only one that is not final.
inline bool arquivamento_permitido(const LinhaNfce& linha) { return !linha.transmitida && !linha.inutilizada; }

// Archives an active row or brings an archived one back, in a transaction.
void alternar_arquivamento(data::Connection& loja, const LinhaNfce& linha);

}  // namespace kv::fiscal
