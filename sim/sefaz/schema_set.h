#pragma once

#include <libxml/tree.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>

struct _xmlSchema;

namespace kv::sim {

// The official schemas of one folder, each compiled once on first use and
// shared by every request afterwards.
class SchemaSet {
public:
    explicit SchemaSet(std::string folder);
    ~SchemaSet();
    SchemaSet(const SchemaSet&) = delete;
    SchemaSet& operator=(const SchemaSet&) = delete;

    // nullopt when doc conforms to the schema file; otherwise the first
    // validation messages. A schema that cannot be loaded throws.
    std::optional<std::string> validate(xmlDoc* doc, const std::string& schemaFile);

private:
    _xmlSchema* schema(const std::string& schemaFile);

    std::string m_folder;
    std::mutex m_mutex;
    std::map<std::string, _xmlSchema*> m_schemas;
};

}  // namespace kv::sim
