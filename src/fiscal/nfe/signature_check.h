#pragma once
// Independent check of a document's XML-DSig signature (xmlsec): the digest
// and the signature value, that the signature covers the signed element of
// its own parent, and that the certificate in KeyInfo chains to a trusted
// authority.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kv::fiscal {

struct SignatureCheck {
    bool valid = false;
    QString error;          // why it is not valid
    QString signerSubject;  // subject of the certificate in KeyInfo
};

// Checks the first Signature of the document. trustedCaPem: one or more PEM
// certificates. at: the moment the certificate must be valid (the signing
// time when checking old documents); the current time when invalid.
SignatureCheck verify_signature(const QByteArray& xml, const QByteArray& trustedCaPem, const QDateTime& at = {});

}  // namespace kv::fiscal
