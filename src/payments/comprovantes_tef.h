#pragma once
// The card receipts an interface hands back: printed raw on the receipt
// printer and kept in the shop's data folder under `comprovantes_tef`.

#include "data/connection.h"
#include "platform/alerts.h"
#include "platform/data_folder_files.h"
#include "platform/text_printer.h"

#include <QString>
#include <QStringList>

namespace kv::payments {

// A peer's text reduced to what a file name may safely hold (letters,
// digits, "-" and "_"); "_" when nothing is left.
QString nome_arquivo_seguro(const QString& texto);

// The lines of a copy: the "\n" escapes (either case of n) and real line
// breaks both end a line.
QStringList linhas_comprovante(const QString& via);

struct SaidaComprovantes {
    data::Connection& local;  // the receipt printer and its model
    platform::TextPrinter& printer;
    platform::DataFolderFiles& arquivos;
    platform::Alerts& alerts;
};

class ComprovantesTef {
public:
    explicit ComprovantesTef(SaidaComprovantes saida) : s_(saida) {}

    // The copy, the printer's feed lines and its cut, as one job; an empty
    // copy prints nothing. A printer that refuses says so to the operator.
    void imprimir(const QString& via);
    // A QR code the pin pad cannot show, printed for the customer to read.
    void imprimir_qrcode(const QString& texto);
    // The shop copy, then the customer copy (after `pergunta` answered yes,
    // when one is given).
    void imprimir_vias(const QString& via_estabelecimento, const QString& via_cliente,
                       const QString& pergunta = {});
    // "<nsu>_via_do_estabelecimento.txt" and "<nsu>_via_do_cliente.txt".
    // False when a copy could not be stored.
    bool guardar(const QString& nsu, const QString& via_estabelecimento, const QString& via_cliente);

private:
    void enviar(const QStringList& linhas);

    SaidaComprovantes s_;
};

} // namespace kv::payments
