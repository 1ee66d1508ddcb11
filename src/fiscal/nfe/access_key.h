#pragma once
// The 44-character access key of an NF-e/NFC-e and the Id attributes of the
// documents and requests that refer to it.

#include "fiscal/nfe/nfe_document.h"

#include <QString>

#include <optional>

namespace kv::fiscal {

struct AccessKeyParts {
    int cUF = 0;
    QDate emissao;                // gives AAMM
    QString cnpj;                 // 14 characters, digits or the alphanumeric form
    int mod = 65;
    int serie = 0;
    int nNF = 0;
    TipoEmissao tpEmis = TipoEmissao::Normal;
    QString cNF;                  // 8 digits
};

// Modulus-11 check digit (weights 2..9 from the right) of the first 43
// characters; letters of an alphanumeric CNPJ count as their code minus 48.
int access_key_check_digit(QStringView first43);

// The whole key with its check digit; throws NfeError on a malformed part.
QString access_key(const AccessKeyParts& parts);
QString access_key(const NFe& doc);

// A well-formed key whose check digit is right.
bool is_valid_access_key(QStringView key);

// The parts of a valid key (emissao is the first day of its month); nothing
// for a malformed key or a wrong check digit.
std::optional<AccessKeyParts> parse_access_key(QStringView key);

// 8 random digits that are neither the document number nor one of the
// sequences the tax authority refuses (all digits equal, 12345678...).
QString random_cnf(int nNF);

// Id of an event: "ID" + tpEvento + key + sequence (2 digits).
QString event_id(int tpEvento, const QString& key, int nSeqEvento);

// Id of a request to void a range of numbers.
QString inutilizacao_id(int cUF, int ano, const QString& cnpj, int mod, int serie, int nNFIni, int nNFFin);

}  // namespace kv::fiscal
