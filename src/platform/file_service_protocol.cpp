#include "platform/file_service_protocol.h"

#include "core/windows_1252.h"

#include <array>

namespace kv::platform {
namespace {

struct Entity {
    char character;
    const char* escaped;
};

constexpr std::array<Entity, 5> kEntities = {{
    {'&', "&amp;"},
    {'<', "&lt;"},
    {'>', "&gt;"},
    {'"', "&quot;"},
    {'\'', "&apos;"},
}};

// Quotes need no escaping inside an element; only what could end or open markup.
QByteArray escape(const QByteArray& value)
{
    QByteArray out;
    out.reserve(value.size());
    for (const char c : value) {
        if (c == '&')
            out.append("&amp;");
        else if (c == '<')
            out.append("&lt;");
        else if (c == '>')
            out.append("&gt;");
        else
            out.append(c);
    }
    return out;
}

QByteArray unescape(const QByteArray& value)
{
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size();) {
        bool decoded = false;
        if (value.at(i) == '&') {
            for (const Entity& entity : kEntities) {
                if (QByteArrayView(value).sliced(i).startsWith(entity.escaped)) {
                    out.append(entity.character);
                    i += qsizetype(qstrlen(entity.escaped));
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded)
            out.append(value.at(i++));
    }
    return out;
}

QByteArray elements_text(const std::vector<Element>& elements)
{
    QByteArray text;
    for (const auto& [name, value] : elements)
        text += '<' + name + '>' + escape(value) + "</" + name + '>';
    return text;
}

} // namespace

QByteArray file_service_request(const QByteArray& tpreq, const std::vector<Element>& elements)
{
    return "<dez><req><tpreq>" + tpreq + "</tpreq>" + elements_text(elements) + "</req></dez>";
}

QByteArray file_service_answer(const QByteArray& status, const std::vector<Element>& elements)
{
    return "<dez><resp><status>" + status + "</status>" + elements_text(elements) + "</resp></dez>";
}

QByteArray valor_tag_xml(const QString& name, const QByteArray& text)
{
    const QByteArray tag = to_wire_text(name.trimmed());
    const QByteArray open = '<' + tag + '>';
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return {};
    const qsizetype begin = start + open.size();
    const qsizetype end = text.indexOf("</" + tag + '>');
    if (end < begin)
        return {};
    return text.sliced(begin, end - begin);
}

QByteArray element_value(const QString& name, const QByteArray& text)
{
    return unescape(valor_tag_xml(name, text));
}

QByteArray to_wire_text(const QString& text)
{
    return core::to_windows_1252(text);
}

QString from_wire_text(const QByteArray& bytes)
{
    return core::from_windows_1252(bytes);
}

QByteArray form_encode(const QByteArray& document)
{
    return document.toPercentEncoding();
}

QByteArray form_decode(const QByteArray& body)
{
    return QByteArray::fromPercentEncoding(QByteArray(body).replace('+', ' '));
}

} // namespace kv::platform
