/*
 * Turns the extra libpq options kept in PostgresParams into conninfo text. When the shop named no
 * sslmode, it adds the TLS verification defaults.
 */
#include "data/server_link.h"

#include <QStringList>

#include <algorithm>

namespace kv::data {

QString options_conninfo(const PostgresParams& params)
{
    QStringList words;
    for (const auto& [key, value] : params.options) {
        QString quoted = value;
        // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is
        // not doubled again: the value a'b becomes 'a\'b'.
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
        words << key + QStringLiteral("='") + quoted + QLatin1Char('\'');
    }
    return words.join(QLatin1Char(' '));
}

bool chooses_sslmode(const PostgresParams& params)
{
    return std::any_of(params.options.begin(), params.options.end(),
                       [](const auto& option) { return option.first == QLatin1String("sslmode"); });
}

void require_verified_server(PostgresParams& params, const QString& caFile)
{
    if (chooses_sslmode(params))
        return;
    params.options.append({QStringLiteral("sslmode"), QStringLiteral("verify-full")});
    const bool namesAuthority = std::any_of(params.options.begin(), params.options.end(), [](const auto& option) {
        return option.first == QLatin1String("sslrootcert");
    });
    // An sslrootcert the shop already gave is kept. A blank caFile adds none and leaves libpq to
    // its default.
    if (!namesAuthority && !caFile.trimmed().isEmpty())
        params.options.append({QStringLiteral("sslrootcert"), caFile.trimmed()});
}

} // namespace kv::data
