#pragma once
// The sale's documents for the receipt printer, by the letter keys of the
// sale-finished window: E sale receipt, H return receipt, J delivery guide,
// K voucher, O pickup ticket, R receipt without discounts, S instalment
// booklet, T receipts of the titles paid.

#include "data/connection.h"
#include "documents/documento_texto.h"
#include "documents/documentos_da_venda.h"
#include "documents/perfil_impressora.h"
#include "platform/clock.h"
#include "platform/data_folder_files.h"
#include "platform/host_identity.h"

#include <QList>

#include <functional>

namespace kv::documents {

// Sends one composed document to the receipt printer with the terminal's
// profile, adding the shop header when the document asks for it. Throws
// platform::PrintError when the printer refused it.
using ImprimirDocumentoTexto =
    std::function<void(const DocumentoTexto& documento, const PerfilImpressora& perfil, const QString& impressora)>;

class DocumentosTextoDaVenda final : public DocumentosDaVenda {
public:
    struct Dependencias {
        data::Connection& shared;
        data::Connection& local;
        const platform::DataFolderFiles& arquivos;
        const platform::HostIdentity& host;
        const platform::Clock& clock;
        ImprimirDocumentoTexto imprimir;
    };

    explicit DocumentosTextoDaVenda(Dependencias dependencias) : d_(std::move(dependencias)) {}

    bool oferece(QChar letra) const override;

    // Composes every print of the letter's document first, then prints them
    // in order.
    void imprimir(QChar letra, qint64 numero) override;

    // The prints of the letter's document, as imprimir would send them.
    // Throws DocumentoIndisponivel as imprimir does.
    QList<DocumentoTexto> compor(QChar letra, qint64 numero, const PerfilImpressora& perfil);

private:
    Dependencias d_;
};

} // namespace kv::documents
