#pragma once
// The shop's record of a sale's NFC-e: its `nfce` row with the items
// (`nfce1`) and payments (`nfce2`), and the XML in the data folder's
// xml/nfce. A row is written before the document first leaves and
// rewritten as its outcome becomes known, so no document the authority may
// hold is ever missing from the shop's data.

#include "fiscal/emissao/nfce_da_venda.h"
#include "fiscal/emissao/registro_nfce4.h"
#include "fiscal/sefaz/pasta_xml_nfce.h"
#include "data/connection.h"
#include "platform/clock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::fiscal {

// The document as it now stands: signed, and once authorised the nfeProc
// with its protocol.
struct XmlDocumento {
    QByteArray xml;
    QString chave;
    QString nProt;  // empty until authorised
};

// Where an authorised document goes beyond the shop's own folder (the
// maker's lookup service). The terminal has no client of that service yet:
// without one, nothing is published.
class PublicacaoXmlAutorizado {
public:
    virtual ~PublicacaoXmlAutorizado() = default;
    // Throws std::runtime_error when the document was not taken.
    virtual void publicar(const QString& chave, const QByteArray& nfeProc) = 0;
};

struct NfceGravada {
    qint64 numero = 0;     // `nfce`.`numero`
    QStringList avisos;    // what failed beside the rows (the XML file, the publication)
};

class GravacaoNfce {
public:
    GravacaoNfce(data::Connection& loja, const PastaXmlNfce& pasta, const platform::Clock& relogio,
                 PublicacaoXmlAutorizado* publicacao = nullptr);

    // Stores the XML (<chave>.xml with a protocol, else nfce-<nNF>.xml),
    // then writes the row of the document's number (updating the one that
    // exists, or inserting one numbered by `NFCe_Numero_sequencial`) with its
    // items and payments, and the event when given, in one transaction of
    // bound values. An XML file that cannot be stored does not stop the
    // recording: the row keeps the name of the file that does exist, and the
    // failure comes back in `avisos`. Engine errors throw data::DbError with
    // nothing written.
    NfceGravada gravar_nfce(const NfceDaVenda& nfce, const XmlDocumento& xml, const std::optional<EventoNfce4>& evento = {});

    // A use denied by the authority: the row is marked denied and archived,
    // never transmitted, together with its event.
    void marcar_denegada(qint64 numero, const EventoNfce4& evento);

private:
    data::Connection& loja_;
    const PastaXmlNfce& pasta_;
    const platform::Clock& relogio_;
    PublicacaoXmlAutorizado* publicacao_;
};

// `nfce1`.`desconto_percentual`: the discount over the unit price, 0 for an
// item without a price.
double desconto_percentual(double vDesc, double vUnCom);

}  // namespace kv::fiscal
