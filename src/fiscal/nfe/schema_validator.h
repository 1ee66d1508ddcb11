#pragma once
// Validation of documents and requests against the official schemas. Each
// schema file is read once and kept for the life of the validator.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>

namespace kv::fiscal {

inline constexpr char kSchemaNFe[] = "nfe_v4.00.xsd";

class SchemaValidator {
public:
    // folder: where the schema files are (a setting of the terminal).
    explicit SchemaValidator(QString folder);
    ~SchemaValidator();
    SchemaValidator(const SchemaValidator&) = delete;
    SchemaValidator& operator=(const SchemaValidator&) = delete;

    // The schema's own messages, one per problem ("line N: ..."); empty when
    // the document is valid. A missing or broken schema file and malformed
    // XML are reported the same way.
    QStringList validate(const QByteArray& xml, const QString& schemaFile) const;
    QStringList validate_n_fe(const QByteArray& xml) const { return validate(xml, QString::fromLatin1(kSchemaNFe)); }

private:
    struct Schema;
    std::shared_ptr<Schema> schema(const QString& file) const;

    QString m_folder;
    mutable std::mutex m_mutex;
    mutable std::map<QString, std::shared_ptr<Schema>> m_schemas;
};

}  // namespace kv::fiscal
