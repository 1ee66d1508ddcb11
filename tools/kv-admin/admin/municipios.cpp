/*
 * Reads the whole municipality CSV into memory, checking every line, and only then empties
 * `cidades` and bulk-inserts the towns, so a bad file fails before the delete.
 */
#include "tools/kv-admin/admin/municipios.h"

#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/row_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

namespace kv::admin {

namespace {

struct Municipio {
    QString id;
    QString cidade;
    QString uf;
};

std::vector<Municipio> read_municipios(const QString& file)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AdminError(QStringLiteral("Tabela de municípios não encontrada: %1").arg(file));
    // Built once per process; fields are matched untrimmed, so a space around the code or the UF
    // makes the line malformed.
    static const QRegularExpression codigo(QStringLiteral("^\\d{7}$"));
    static const QRegularExpression uf(QStringLiteral("^[A-Z]{2}$"));
    std::vector<Municipio> municipios;
    int line_number = 0;
    while (!source.atEnd()) {
        const QString line = QString::fromUtf8(source.readLine()).trimmed();
        // The first line is skipped whatever it holds; blank lines are skipped but still counted,
        // so error line numbers match the file.
        if (++line_number == 1 || line.isEmpty())
            continue;  // the header
        // No quoting: a name containing a comma gives more than three fields and is refused.
        const QStringList fields = line.split(u',');
        if (fields.size() != 3 || !codigo.match(fields[0]).hasMatch() || fields[1].trimmed().isEmpty()
            || !uf.match(fields[2]).hasMatch())
            throw AdminError(QStringLiteral("Tabela de municípios %1: linha %2 malformada.").arg(file).arg(line_number));
        municipios.push_back({fields[0], fields[1].trimmed().toUpper(), fields[2]});
    }
    if (municipios.empty())
        throw AdminError(QStringLiteral("Tabela de municípios vazia: %1").arg(file));
    return municipios;
}

} // namespace

QString installed_municipios_file()
{
    // Resolves symbolic links, so a linked program finds the share folder of its real prefix.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(QFileInfo(program).absolutePath()
                     + QStringLiteral("/../share/voridu/cidades/municipios_ibge.csv"))
        .absoluteFilePath();
}

int load_municipios(data::Connection& shop, const QString& file)
{
    const std::vector<Municipio> municipios = read_municipios(file);
    shop.exec(QStringLiteral("delete from cidades"));
    BulkInserter rows(shop, QStringLiteral("cidades"),
                      {QStringLiteral("id"), QStringLiteral("codigouf"), QStringLiteral("uf"), QStringLiteral("cidade")});
    for (const Municipio& m : municipios)
        rows.add({m.id, m.id.left(2), m.uf, m.cidade});
    rows.flush();
    return int(municipios.size());
}

} // namespace kv::admin
