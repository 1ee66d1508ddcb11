#include "ui/employee_list.h"

namespace kv::app {

QList<data::Funcionario> funcionarios_por_nome(data::Connection& shared)
{
    QList<data::Funcionario> funcionarios;
    for (const data::Row& row : shared.query(QStringLiteral("select codigo,nome from funcion order by nome,codigo")))
        funcionarios.append({row.toInt(QStringLiteral("codigo")), row.toString(QStringLiteral("nome"))});
    return funcionarios;
}

int primeiro_com_prefixo(const QList<data::Funcionario>& funcionarios, const QString& prefixo)
{
    for (int i = 0; i < funcionarios.size(); ++i) {
        if (funcionarios[i].nome.startsWith(prefixo, Qt::CaseSensitive))
            return i;
    }
    return -1;
}

} // namespace kv::app
