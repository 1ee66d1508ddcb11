#pragma once
// The shop's and the terminal's fiscal settings: the signing certificate
// (terminal `path`), the CSC, the environment and the series (`confignf`).

#include "data/connection.h"

#include <QDateTime>
#include <QString>

namespace kv::admin {

struct CertificateInfo {
    QString holder;
    QString cnpj;
    QDateTime notBefore;
    QDateTime notAfter;
};

// Opens the PFX with the password (AdminError when it does not open or is
// not valid at `now`), keeps a copy readable by its owner only in the
// terminal folder, and points the terminal's settings at it.
CertificateInfo install_certificate(const QString& terminalDir, const QString& pfxFile, const QString& password,
                                    const QDateTime& now);

// The file the terminal keeps its certificate in.
QString certificate_copy_file(const QString& terminalDir);

// The CSC (code of the QR code) and its identifier, as the tax authority
// gave them: an identifier of up to six digits, a code of 16 to 36 letters
// and digits.
void set_csc(data::Connection& shop, const QString& id, const QString& token);

// "homologacao" or "producao".
void set_environment(data::Connection& shop, const QString& environment);

// The NFC-e series, 0 to 889 (the others are reserved for other issuers).
void set_series(data::Connection& shop, const QString& series);

// The company that answers for the terminal's software, named in every
// NFC-e (confnf.xml of the terminal folder).
struct Technician {
    QString cnpj;
    QString contato;
    QString email;
    QString fone;
};
void set_technician(const QString& terminalDir, const Technician& technician);

} // namespace kv::admin
