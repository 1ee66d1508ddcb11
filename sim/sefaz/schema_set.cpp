#include "sim/sefaz/schema_set.h"

#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <cstdio>
#include <stdexcept>

namespace kv::sim {

namespace {

void collect_error(void* context, const char* format, ...)
{
    auto* messages = static_cast<std::string*>(context);
    if (messages->size() > 2000)
        return;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    *messages += line;
}

}  // namespace

SchemaSet::SchemaSet(std::string folder) : m_folder(std::move(folder)) {}

SchemaSet::~SchemaSet()
{
    for (auto& [name, compiled] : m_schemas)
        xmlSchemaFree(compiled);
}

xmlSchema* SchemaSet::schema(const std::string& schemaFile)
{
    std::lock_guard lock(m_mutex);
    if (auto found = m_schemas.find(schemaFile); found != m_schemas.end())
        return found->second;
    const std::string path = m_folder + "/" + schemaFile;
    xmlSchemaParserCtxt* parser = xmlSchemaNewParserCtxt(path.c_str());
    std::string messages;
    xmlSchemaSetParserErrors(parser, collect_error, collect_error, &messages);
    xmlSchema* compiled = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!compiled)
        throw std::runtime_error("schema " + path + " cannot be loaded: " + messages);
    m_schemas.emplace(schemaFile, compiled);
    return compiled;
}

std::optional<std::string> SchemaSet::validate(xmlDoc* doc, const std::string& schemaFile)
{
    xmlSchemaValidCtxt* context = xmlSchemaNewValidCtxt(schema(schemaFile));
    std::string messages;
    xmlSchemaSetValidErrors(context, collect_error, collect_error, &messages);
    const int result = xmlSchemaValidateDoc(context, doc);
    xmlSchemaFreeValidCtxt(context);
    if (result == 0)
        return std::nullopt;
    return messages.empty() ? std::string("document does not conform to ") + schemaFile : messages;
}

}  // namespace kv::sim
