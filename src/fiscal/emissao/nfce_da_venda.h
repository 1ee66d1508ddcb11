#pragma once
// A sale's NFC-e as it is built, before it is signed: the document and the
// sale facts the recording needs beside it.

#include "fiscal/nfe/nfe_document.h"

#include <QString>

namespace kv::fiscal {

struct NfceDaVenda {
    NFe documento;
    qint64 venda = 0;          // `cupom`.`numero`
    QString cliente;           // `cupom`.`codigo` (empty when the sale has none)
};

}  // namespace kv::fiscal
