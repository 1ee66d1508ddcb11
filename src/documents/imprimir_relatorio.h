#pragma once
// Tagged reports: text with the few layout tags the payment screens send
// ("</ce>" centre the line, "</lf>" end the line, "<qrcode_largura>n</qrcode_largura>"
// the QR module size, "<qrcode>data</qrcode>" a QR code, "</zera>" reset,
// "</corte_total>" full cut), rendered with the receipt printer's profile.

#include "documents/imprimir_documento_texto.h"
#include "documents/perfil_impressora.h"

#include <QString>
#include <QStringList>

namespace kv::documents {

// The lines of `texto` for the printer. Tags not listed above stay as text.
// A QR code is ESC/POS GS ( k: the profile's `qrcode` prefix when it has one,
// otherwise the selection of model 2 with error correction M, then the module
// size, the data and the print command.
QStringList renderizar_relatorio(const QString& texto, const PerfilImpressora& perfil);

// Prints `texto` on the receipt printer, reset first and fed and cut after.
void ImprimirRelatorio(const SaidaTexto& saida, const PerfilImpressora& perfil, const QString& texto);

} // namespace kv::documents
