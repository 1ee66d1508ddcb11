#pragma once
// A small receipt as a terminal sends it, with one of each thing the printer
// simulator reads: Windows-1252 text, bold and double size, a condensed line,
// an EAN-13 of twelve digits, a QR code, feeds, a partial cut and a drawer
// pulse.

#include <QByteArray>

#include <initializer_list>

namespace kv::sim::impressora::test {

QByteArray bytes(std::initializer_list<int> valores);

// GS ( k for the QR code: function fn of cn 49 with its parameters.
QByteArray funcao_qrcode(int fn, const QByteArray& parametros);

inline const QByteArray kPayloadQrcode = "https://www.fazenda.sp.gov.br/nfce/qrcode?p=35261212345678000190650010000000011000000016|2|2|1|ABCDEF";

QByteArray cupom_de_exemplo();

} // namespace kv::sim::impressora::test
