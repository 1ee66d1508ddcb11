#pragma once

// The BR Code of a dynamic PIX charge: the EMV merchant-presented QR text
// whose payload the payer's app fetches from the charge's location.

#include <QByteArray>
#include <QString>

namespace kv::payments {

struct DadosBrCode {
    QString location;  // host and path, with or without "https://"
    QString nomeRecebedor;
    QString cidade;
    QString cep;
};

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial value 0xFFFF) of the bytes.
quint16 crc16_br_code(const QByteArray& bytes);

// The whole text, ending in the CRC field "6304" + four upper-case hex digits.
QString br_code_dinamico(const DadosBrCode& dados);

// Whether the text ends with the CRC of everything before the CRC's value.
bool crc_br_code_confere(const QString& texto);

} // namespace kv::payments
