#pragma once

// An 80-mm receipt printer's reading of ESC/POS, from the public command
// reference. Text is code page Windows-1252 (0x80–0x9F as Windows-1252, the
// rest as Latin-1). Carried out:
//   LF, CR (nothing: lines end at LF), HT (tab stops every 8 columns)
//   ESC @ initialise            ESC E n / ESC G n bold     ESC - n underline
//   ESC ! n print mode (0x01 font B, 0x08 bold, 0x10 double height,
//           0x20 double width, 0x80 underline)
//   GS ! n character size       ESC M n font (1: font B)   SI / DC2 condensed on / off
//   SO / DC4 double width on / off (SO lasts to the end of its line)
//   ESC a n justification       ESC 2, ESC 3 n line spacing
//   ESC d n print and feed n lines                         ESC J n print and feed n dots
//   GS V m [n], ESC i, ESC m cut (full or partial)
//   ESC p m t1 t2, DLE DC4 1 m t cash-drawer pulse         BEL, ESC B n t, ESC ( A beep
//   GS k EAN-13 (m = 2, NUL-terminated; m = 67 with a length byte); twelve
//        digits get their check digit, a wrong thirteenth is refused
//   GS h n, GS w n, GS H n bar-code height, module width, digits above/below
//   GS ( k QR code (cn 49: fn 65 model, 67 module size, 69 error level,
//        80 store the data, 81 print it)
// Commands that only set up what this paper does not show (code page, margins,
// status requests...) are skipped silently; anything else is recorded in
// `Papel::desconhecidos`, never printed as text.

#include "sim/printer/papel.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace kv::sim::impressora {

// Reads the jobs of one printer in turn: modes set by one job (bold,
// justification...) and text not yet ended by a line feed hold in the next,
// as on the real printer, until an ESC @.
class InterpretadorEscPos {
public:
    InterpretadorEscPos();
    ~InterpretadorEscPos();
    InterpretadorEscPos(const InterpretadorEscPos&) = delete;
    InterpretadorEscPos& operator=(const InterpretadorEscPos&) = delete;

    Papel ler(const QByteArray& trabalho);

private:
    struct Leitura;
    std::unique_ptr<Leitura> leitura_;
};

// One job read by a printer just switched on.
Papel interpretar(const QByteArray& trabalho);

// A job that holds several documents, each ended by a cut, split into one job
// a document; what follows the last cut without printing anything (a drawer
// pulse, a feed) stays with the last document.
QList<QByteArray> separar_documentos(const QByteArray& trabalho);

} // namespace kv::sim::impressora
