#pragma once
// A thin layer over QXmlStreamWriter for the NF-e layout: texts are cleaned
// for the schema, empty optional elements are left out, numbers take the
// schema's decimal places.

#include <QByteArray>
#include <QXmlStreamWriter>

#include <optional>

namespace kv::fiscal {

class XmlOut {
public:
    explicit XmlOut(QByteArray* target);

    void startDocument();  // the XML declaration, UTF-8
    void start(const char* name);
    void end();
    void attribute(const char* name, const QString& value);

    // Always written, cleaned and cut to maxLength.
    void text(const char* name, const QString& value, int maxLength = 60);
    // Written only when something is left after cleaning.
    void optional_text(const char* name, const QString& value, int maxLength = 60);
    void number(const char* name, int value);
    void decimal(const char* name, double value, int decimals = 2);
    void optional_decimal(const char* name, const std::optional<double>& value, int decimals = 2);
    // For the schemas' "Opc" amounts, which cannot be zero: left out when
    // the value rounds to zero.
    void decimal_if_not_zero(const char* name, double value, int decimals = 2);

    void raw(const char* name, const QString& value);  // already in its final form

private:
    QXmlStreamWriter m_writer;
};

}  // namespace kv::fiscal
