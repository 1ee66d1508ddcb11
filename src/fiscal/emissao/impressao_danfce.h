#pragma once
// Printing the DANFCE of an NFC-e in the layout the terminal is set to: a
// report (PDF on the roll or on A4) or ESC/POS text straight to the receipt
// printer.

#include "fiscal/danfce/dados_danfce.h"
#include "fiscal/emissao/valores_fiscais_loja.h"
#include "platform/raw_printer.h"

#include <QByteArray>
#include <QString>

namespace kv::fiscal {

inline const QString kJobDanfce = QStringLiteral("KV - DANFCE - NFC-e");
inline const QString kJobEventoNfce = QStringLiteral("KV - Evento - NFC-e");

struct DanfceImpressa {
    QString pdf;          // the report's file, in the terminal's temp folder; empty for ESC/POS
    bool previsualizar = false;  // the file is to be shown, not printed (nfce_preview)
};

// `xml`: the nfeProc or the signed document. The report layouts need a
// QGuiApplication. Throws DanfceInvalido for a document that is not an
// NFC-e or a PDF that cannot be written, platform::PrintError when the
// printer refuses the job.
DanfceImpressa imprimir_danfce(const QByteArray& xml, const ConfiguracaoDanfce& config, platform::RawPrinter& impressora,
                               const QString& pastaTemp);

// The record of a cancellation (the stored procEventoNFe) in the same layout
// and on the same printer; throws as imprimir_danfce does.
DanfceImpressa imprimir_evento_cancelamento(const QByteArray& procEvento, const ConfiguracaoDanfce& config,
                                            platform::RawPrinter& impressora, const QString& pastaTemp);

}  // namespace kv::fiscal
