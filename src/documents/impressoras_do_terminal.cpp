/*
 * Reads the terminal's printer settings, one column at a time, from the local `path` table. The
 * names are trimmed, and the model number picks the receipt printer's profile.
 */
#include "documents/impressoras_do_terminal.h"

namespace kv::documents {
namespace {

QVariant ajuste(data::Connection& local, const char* coluna)
{
    // The column name is spliced into the query text. Only the fixed names in this file are
    // passed.
    return local.scalar(QStringLiteral("select %1 from path").arg(QLatin1String(coluna)));
}

} // namespace

QString nome_impressora_80mm(data::Connection& local)
{
    return ajuste(local, "KV_Nome_Impressora_80mm").toString().trimmed();
}

QString nome_impressora_danfce(data::Connection& local)
{
    return ajuste(local, "NFCE_Nome_impressora_padrao").toString().trimmed();
}

PerfilImpressora perfil_do_terminal(data::Connection& local)
{
    // An empty or non-numeric model gives toInt 0, which is what ler_perfil_impressora receives
    // when the terminal names none.
    return ler_perfil_impressora(local, ajuste(local, "KV_Impressora_modelo").toInt());
}

} // namespace kv::documents
