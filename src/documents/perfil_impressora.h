#pragma once
// A receipt printer's command sequences, read from its model's row of
// `iescpos`. Commands are kept as text whose characters are the bytes to send
// (QChar 0 to 255): the printing layer converts text to the printer's code page
// but passes the C1 range through, so a command byte above 127 reaches the
// printer unchanged.

#include "data/connection.h"

#include <QString>

namespace kv::documents {

// "#27#64" or "27#64" → the bytes 27 and 64; any character but digits and "#"
// is ignored and an empty number gives nothing.
QString decodificar_comando(const QString& armazenado);

struct PerfilImpressora {
    bool encontrado = false; // false: plain text, no command bytes, 40 columns
    QString inicializar;
    QString ativa_negrito, desativa_negrito;
    QString ativa_comprimido, desativa_comprimido;
    QString ativa_expandido, desativa_expandido;
    QString barras;
    QString qrcode;
    QString guilhotina;
    QString gaveta;
    QString beep;
    int avanco = 0;
    int largura = 40;
    int largura_comprimido = 40;

    // The EAN-13 bar code of the first 12 digits of `codigo` (the printer adds
    // the check digit): `barras` + the digits + NUL. Empty when the profile
    // has no bar-code command or `codigo` does not start with 12 digits, so a
    // document never prints a broken bar code.
    QString comando_barras(const QString& codigo) const;
};

// The profile numbered `codigo` in the terminal's `iescpos`; a number of 0 or
// below, or one with no row, gives the plain-text profile.
PerfilImpressora ler_perfil_impressora(data::Connection& local, int codigo);

} // namespace kv::documents
