#pragma once
// From the document model to the signed NFC-e ready to send or to print:
// XML, signature over infNFe, then infNFeSupl (QR code and consultation
// address) between infNFe and the signature.

#include "fiscal/nfe/nfe_document.h"
#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/qr_code.h"
#include "fiscal/pki/certificate.h"

#include <QByteArray>
#include <QString>

namespace kv::fiscal {

struct SignedNfce {
    QByteArray xml;
    QString chave;        // 44 characters
    QString qr_code;
    QString urlChave;
    QString digestValue;
};

// Throws NfeError (a document that cannot be written or signed, an issuer
// other than the certificate's company, a state without consultation
// address, no CSC).
SignedNfce sign_nfce(const NFe& doc, const ShopCertificate& cert, const Csc& csc);

inline constexpr char kJustificativaSemComunicacao[] = "FALHA NA COMUNICACAO COM A SEFAZ";

// Turns a document into an offline-contingency one (tpEmis 9) entered at
// dhCont for the reason given (15 to 256 characters). The recipient moves
// into infCpl (";<CPF/CNPJ> <name>;") and the recipient group is emptied.
void to_offline_contingency(NFe& doc, const QDateTime& dhCont,
                          const QString& xJust = QString::fromLatin1(kJustificativaSemComunicacao));

}  // namespace kv::fiscal
