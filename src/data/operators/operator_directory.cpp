/*
 * Looks up employees and their grants in `funcion` and `acessos`, one bound query per call.
 * Lookups that return an employee take the first match by codigo. e_cracha only checks the format
 * of the text and never queries.
 */
#include "data/operators/operator_directory.h"

#include "core/check_digits.h"

namespace kv::data {

bool e_cracha(const QString& texto)
{
    // A 13-character text starting "56" with a wrong check digit is not a badge, and a
    // 12-character one is rejected before its digits are checked.
    return texto.size() == 13 && texto.startsWith(QLatin1String("56")) && core::is_valid_ean13(texto);
}

bool OperatorDirectory::possui_acesso(int funcionario, int acesso)
{
    // Any joined row means the code is held, so a code granted twice still answers true.
    return db_
        .query_row(QStringLiteral("select funcion.codigo from funcion,acessos where acessos.codigo=funcion.codigo "
                                 "and acessos.acesso=? and funcion.codigo=?"),
                  {acesso, funcionario})
        .has_value();
}

std::optional<Funcionario> OperatorDirectory::autorizar(const QString& usuario, const QString& senha, int acesso)
{
    // When several employees share a login name and password, the lowest codigo wins.
    const std::optional<Row> row = db_.query_row(
        QStringLiteral("select funcion.codigo,funcion.nome from funcion,acessos where acessos.codigo=funcion.codigo "
                       "and acessos.acesso=? and funcion.codenome=? and funcion.senha=? order by funcion.codigo"),
        {acesso, usuario, senha});
    if (!row)
        return std::nullopt;
    return Funcionario{row->toInt(QStringLiteral("codigo")), row->toString(QStringLiteral("nome"))};
}

std::optional<Funcionario> OperatorDirectory::por_cracha(const QString& cracha)
{
    // The badge text is compared with `funcion`.`id` exactly as typed.
    const std::optional<Row> row =
        db_.query_row(QStringLiteral("select codigo,nome from funcion where id=? order by codigo"), {cracha});
    if (!row)
        return std::nullopt;
    return Funcionario{row->toInt(QStringLiteral("codigo")), row->toString(QStringLiteral("nome"))};
}

std::optional<QString> OperatorDirectory::nome(int codigo)
{
    const QVariant nome = db_.scalar(QStringLiteral("select nome from funcion where codigo=?"), {codigo});
    if (variant_is_null(nome))
        return std::nullopt;
    return nome.toString();
}

QList<Funcionario> OperatorDirectory::por_nome()
{
    QList<Funcionario> funcionarios;
    // Employees with the same name are ordered by codigo, so the list order is stable.
    for (const Row& row : db_.query(QStringLiteral("select codigo,nome from funcion order by nome,codigo")))
        funcionarios.append({row.toInt(QStringLiteral("codigo")), row.toString(QStringLiteral("nome"))});
    return funcionarios;
}

} // namespace kv::data
