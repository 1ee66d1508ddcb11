/*
 * Finds, by a scan in list order, the first employee whose name starts with a typed prefix.
 */
#include "ui/employee_list.h"

namespace kv::app {

int primeiro_com_prefixo(const QList<data::Funcionario>& funcionarios, const QString& prefixo)
{
    for (int i = 0; i < funcionarios.size(); ++i) {
        if (funcionarios[i].nome.startsWith(prefixo, Qt::CaseSensitive))
            return i;
    }
    return -1;
}

} // namespace kv::app
