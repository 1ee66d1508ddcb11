#pragma once
// The documents the file service and the terminals exchange: one line of
// XML, "<dez><req><tpreq>KIND</tpreq>…</req></dez>" asked and
// "<dez><resp><status>OK</status>…</resp></dez>" answered, in code page 1252.
// The terminal side and the server side both build and read them here.

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace kv::platform {

// The port the file service listens on.
inline constexpr int kFileServicePort = 12003;
// Files travel whole through memory, both ways; larger ones are refused.
inline constexpr qint64 kMaxFileSize = qint64(64) << 20;

// The answer every failed exchange stands for: no connection, a time-out, a
// host that does not resolve, any error of the transfer.
inline const QByteArray kRespostaFalha = "<dez><resp><status>FALHA</status></resp></dez>";
inline const QByteArray kStatusOk = "OK";

// One element of a request or answer: its name and its value as bytes of the
// wire (text already in code page 1252, a file's contents as they are).
using Element = std::pair<QByteArray, QByteArray>;

// "<dez><req><tpreq>" + kind + "</tpreq>" + the elements in their order +
// "</req></dez>". Values are escaped, so a text holding "</texto>" or "&"
// travels intact; a value without "<", ">" or "&" goes as it is.
QByteArray file_service_request(const QByteArray& tpreq, const std::vector<Element>& elements);
// "<dez><resp><status>" + status + "</status>" + the elements + "</resp></dez>".
QByteArray file_service_answer(const QByteArray& status, const std::vector<Element>& elements = {});

// The value between the first "<name>" and the first "</name>" of `text`
// (name trimmed, case kept); empty when either tag is missing or the
// closing one comes first. Entities are left as they are.
QByteArray valor_tag_xml(const QString& name, const QByteArray& text);
// An element's value as it was before escaping: valor_tag_xml with the
// entities "&lt;", "&gt;", "&amp;", "&quot;" and "&apos;" decoded; any other
// "&" stays, so a value sent unescaped reads back the same.
QByteArray element_value(const QString& name, const QByteArray& text);

// Text of this machine as it travels: code page 1252.
QByteArray to_wire_text(const QString& text);
QString from_wire_text(const QByteArray& bytes);

// The form body a request travels in, and back.
QByteArray form_encode(const QByteArray& document);
QByteArray form_decode(const QByteArray& body);

} // namespace kv::platform
