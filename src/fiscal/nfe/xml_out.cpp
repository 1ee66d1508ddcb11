#include "fiscal/nfe/xml_out.h"

#include "fiscal/nfe/xml_text.h"

#include "core/rounding.h"

namespace kv::fiscal {

XmlOut::XmlOut(QByteArray* target) : m_writer(target)
{
    m_writer.setAutoFormatting(false);
}

void XmlOut::startDocument() { m_writer.writeStartDocument(); }
void XmlOut::start(const char* name) { m_writer.writeStartElement(QLatin1String(name)); }
void XmlOut::end() { m_writer.writeEndElement(); }
void XmlOut::attribute(const char* name, const QString& value) { m_writer.writeAttribute(QLatin1String(name), value); }

void XmlOut::raw(const char* name, const QString& value)
{
    m_writer.writeTextElement(QLatin1String(name), value);
}

void XmlOut::text(const char* name, const QString& value, int maxLength)
{
    raw(name, clean_xml_text(value, maxLength));
}

void XmlOut::optional_text(const char* name, const QString& value, int maxLength)
{
    const QString clean = clean_xml_text(value, maxLength);
    if (!clean.isEmpty())
        raw(name, clean);
}

void XmlOut::number(const char* name, int value) { raw(name, QString::number(value)); }

void XmlOut::decimal(const char* name, double value, int decimals)
{
    raw(name, xml_decimal(value, decimals, name));
}

void XmlOut::optional_decimal(const char* name, const std::optional<double>& value, int decimals)
{
    if (value)
        decimal(name, *value, decimals);
}

void XmlOut::decimal_if_not_zero(const char* name, double value, int decimals)
{
    // Tested after rounding: 0.005 rounds (NBR 5891) to the "0.00" these types forbid.
    if (core::round_nbr5891(value, decimals) != 0.0)
        decimal(name, value, decimals);
}

}  // namespace kv::fiscal
