#pragma once
// A receipt-printer document on paper: the profile's initialise, the shop
// header when the document asks for it, the lines, the closing line, the feed
// before the cut, the cut and the drawer, as one job.

#include "data/connection.h"
#include "documents/dados_loja.h"
#include "documents/documento_texto.h"
#include "documents/perfil_impressora.h"
#include "platform/text_printer.h"

#include <QString>
#include <QStringList>

namespace kv::documents {

// Where the documents go: the terminal's settings (its receipt printer), the
// shop's data (the header) and the printer itself.
struct SaidaTexto {
    data::Connection& local;
    data::Connection& shared;
    platform::TextPrinter& printer;
};

// `texto` in the middle of `largura` columns, the odd blank on the left;
// a longer text loses as much on each side.
QString centralizar(const QString& texto, int largura);

// The lines as they go to the printer, in the profile's width.
QStringList compor_documento_texto(const DocumentoTexto& documento, const PerfilImpressora& perfil,
                                   const DadosLoja& loja);

// Prints `documento` on `impressora`, the receipt printer when empty. Throws
// platform::PrintError when the printer refuses the job, data::DbError when
// the settings or the shop cannot be read.
void imprimir_documento_texto(const SaidaTexto& saida, const DocumentoTexto& documento,
                              const PerfilImpressora& perfil, const QString& impressora = {});

} // namespace kv::documents
