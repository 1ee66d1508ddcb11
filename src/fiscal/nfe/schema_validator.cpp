#include "fiscal/nfe/schema_validator.h"

#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/xml_doc.h"

#include <libxml/xmlschemas.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv::fiscal {
namespace {

void collect(void* target, xmlError* error)
{
    if (!error || !error->message)
        return;
    auto* messages = static_cast<QStringList*>(target);
    const QString text = QString::fromUtf8(error->message).trimmed();
    messages->append(error->line > 0 ? QStringLiteral("linha %1: %2").arg(error->line).arg(text) : text);
}

}  // namespace

struct SchemaValidator::Schema {
    xmlSchema* schema = nullptr;
    QStringList loadErrors;
    ~Schema() { xmlSchemaFree(schema); }
};

SchemaValidator::SchemaValidator(QString folder) : m_folder(std::move(folder)) {}
SchemaValidator::~SchemaValidator() = default;

std::shared_ptr<SchemaValidator::Schema> SchemaValidator::schema(const QString& file) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_schemas.find(file);
    if (found != m_schemas.end())
        return found->second;
    auto loaded = std::make_shared<Schema>();
    const QString path = QDir(m_folder).filePath(file);
    if (!QFileInfo::exists(path)) {
        loaded->loadErrors << QStringLiteral("Schema não encontrado: %1").arg(path);
    } else {
        xmlSchemaParserCtxt* parser = xmlSchemaNewParserCtxt(QFile::encodeName(path).constData());
        xmlSchemaSetParserStructuredErrors(parser, collect, &loaded->loadErrors);
        loaded->schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
        if (!loaded->schema && loaded->loadErrors.isEmpty())
            loaded->loadErrors << QStringLiteral("Schema inválido: %1").arg(path);
    }
    m_schemas.emplace(file, loaded);
    return loaded;
}

QStringList SchemaValidator::validate(const QByteArray& xml, const QString& schemaFile) const
{
    const std::shared_ptr<Schema> s = schema(schemaFile);
    if (!s->schema)
        return s->loadErrors;
    XmlDocPtr doc;
    try {
        doc = parse_xml(xml);
    } catch (const NfeError& e) {
        return {e.message()};
    }
    QStringList messages;
    xmlSchemaValidCtxt* ctx = xmlSchemaNewValidCtxt(s->schema);
    xmlSchemaSetValidStructuredErrors(ctx, collect, &messages);
    const int rc = xmlSchemaValidateDoc(ctx, doc.get());
    xmlSchemaFreeValidCtxt(ctx);
    if (rc != 0 && messages.isEmpty())
        messages << QStringLiteral("Documento não confere com o schema %1").arg(schemaFile);
    return messages;
}

}  // namespace kv::fiscal
