/*
 * Builds SQL conditions on `cliente` as text with '?' placeholders plus a matching list of values,
 * combines them, and runs the list query in the chosen order. The text search and the filter
 * dialog each produce a FiltroClientes. lista_clientes appends it after "where" only when it is
 * not empty. Every helper adds to `condicao` and `valores` together, so each placeholder stays at
 * the same position as its value.
 */
#include "customers/lista_clientes.h"

#include "core/documents.h"

#include <QStringList>

namespace kv::customers {

namespace {

// The columns the operator's words are looked for in.
const QStringList& colunas_pesquisadas()
{
    static const QStringList colunas = {"nome",    "fantasia",   "cidade", "bairro",
                                        "contato", "referencia", "fone",   "endereco"};
    return colunas;
}

// The text columns the filter dialog's expression is looked for in.
const QStringList& colunas_expressao()
{
    static const QStringList colunas = {"nome", "fantasia", "contato", "pagina", "profissao", "endereco",
                                        "bairro", "cidade", "fone", "email", "cnpj", "ie", "im", "obs",
                                        "referencia", "pai", "mae", "conjuge", "naturalidade"};
    return colunas;
}

// Customers without the value come first on both engines.
QString ordem_sql(OrdemClientes ordem)
{
    switch (ordem) {
    case OrdemClientes::Codigo:
        return QStringLiteral("codigo");
    case OrdemClientes::Cnpj:
        // coalesce makes a null sort together with the empty string. The code is added as a
        // tie-break so equal names or numbers keep a fixed order.
        return QStringLiteral("coalesce(cnpj, ''), codigo");
    case OrdemClientes::Nome:
        break;
    }
    return QStringLiteral("coalesce(nome, ''), codigo");
}

void acrescenta(FiltroClientes& filtro, const data::TextCondition& condicao)
{
    // Always puts " and " in front, so the filter must already hold a condition. filtro_cadastro
    // starts with one for this reason.
    filtro.condicao += QStringLiteral(" and ") + condicao.sql;
    filtro.valores.append(condicao.value);
}

void acrescenta(FiltroClientes& filtro, const data::Dialect& dialect, const QString& coluna, const QString& texto,
                data::LikeMatch match)
{
    const QString procurado = texto.trimmed();
    // Blank text adds neither SQL nor a value.
    if (!procurado.isEmpty())
        acrescenta(filtro, dialect.match_text(coluna, procurado, match));
}

QString escolha(const QString& coluna, CamposFiltro::Escolha valor)
{
    switch (valor) {
    case CamposFiltro::Escolha::Sim:
        // Adds only text and no bound value, so `valores` needs nothing here.
        return QStringLiteral(" and ") + data::isTrue(coluna);
    case CamposFiltro::Escolha::Nao:
        return QStringLiteral(" and ") + data::is_not_true(coluna);
    case CamposFiltro::Escolha::Todos:
        break;
    }
    return {};
}

FiltroClientes juntos(const FiltroClientes& um, const FiltroClientes& outro, const QString& operador)
{
    if (um.vazio())
        return outro;
    if (outro.vazio())
        return um;
    // Each side is put in parentheses so an "or" inside one side cannot bind to the other. The
    // values follow in the same left-to-right order as the SQL.
    return {QStringLiteral("(%1) %2 (%3)").arg(um.condicao, operador, outro.condicao), um.valores + outro.valores};
}

// The customer whose code, card or CPF/CNPJ the text is.
FiltroClientes filtro_documento(const QString& digitado)
{
    const QString texto = digitado.trimmed();
    QString digitos;
    // Any character other than a digit, '.', '-' or '/' means the text is not a document, and the
    // filter comes back empty.
    for (QChar c : texto) {
        if (c.isDigit())
            digitos += c;
        else if (c != u'.' && c != u'-' && c != u'/')
            return {};
    }
    if (digitos.isEmpty())
        return {};
    // For "123.456.789-09" the text has 11 digits. The conditions are then id, cnpj as typed, cnpj
    // as bare digits and, further below, cnpj as formatted by core::format_cpf.
    QStringList condicoes = {QStringLiteral("id = ?"), QStringLiteral("cnpj = ?"), QStringLiteral("cnpj = ?")};
    QVariantList valores = {digitos, texto, digitos};
    // Only text of up to nine digits is tried as a code, which keeps toInt within int range. For
    // example, "42" also tries codigo = 42.
    if (digitos.size() <= 9) {
        condicoes << QStringLiteral("codigo = ?");
        valores << digitos.toInt();
    }
    if (digitos.size() == 11 || digitos.size() == 14) {
        condicoes << QStringLiteral("cnpj = ?");
        valores << (digitos.size() == 11 ? core::format_cpf(digitos) : core::format_cnpj(digitos));
    }
    return {condicoes.join(QStringLiteral(" or ")), valores};
}

} // namespace

FiltroClientes FiltroClientes::e(const FiltroClientes& outro) const
{
    return juntos(*this, outro, QStringLiteral("and"));
}

FiltroClientes FiltroClientes::ou(const FiltroClientes& outro) const
{
    return juntos(*this, outro, QStringLiteral("or"));
}

FiltroClientes somente_clientes()
{
    return {data::isTrue(QStringLiteral("cliente")), {}};
}

FiltroClientes somente_fornecedores()
{
    return {data::isTrue(QStringLiteral("fornecedor")), {}};
}

FiltroClientes filtro_texto(const QString& digitado, const data::Dialect& dialect)
{
    const QStringList palavras =
        QString(digitado).remove(QLatin1Char('*')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList todas;
    QVariantList valores;
    for (const QString& palavra : palavras) {
        QStringList alguma;
        for (const QString& coluna : colunas_pesquisadas()) {
            // The word begins the column or a word inside it.
            for (const auto& condicao : {dialect.match_text(coluna, palavra, data::LikeMatch::StartsWith),
                                         dialect.match_text(coluna, QLatin1Char(' ') + palavra,
                                                           data::LikeMatch::Contains)}) {
                alguma << condicao.sql;
                valores << condicao.value;
            }
        }
        todas << QLatin1Char('(') + alguma.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    // The original text, '*' included, goes to the document filter. With blank input both parts
    // are empty, and so is the result.
    return FiltroClientes{todas.join(QStringLiteral(" and ")), valores}.ou(filtro_documento(digitado));
}

std::vector<ClienteLista> lista_clientes(data::Connection& shared, const FiltroClientes& filtro,
                                         OrdemClientes ordem)
{
    QString sql = QStringLiteral("select codigo, nome, fantasia, cnpj, fone, endereco, bairro, cidade, uf, contato, "
                                 "referencia, pagina, alerta from cliente");
    // An empty filter lists every row.
    if (!filtro.vazio())
        sql += QStringLiteral(" where ") + filtro.condicao;
    sql += QStringLiteral(" order by ") + ordem_sql(ordem);
    std::vector<ClienteLista> clientes;
    for (const data::Row& row : shared.query(sql, filtro.valores)) {
        clientes.push_back({row.toInt("codigo"), row.toString("nome"), row.toString("fantasia"),
                            row.toString("cnpj"), row.toString("fone"), row.toString("endereco"),
                            row.toString("bairro"), row.toString("cidade"), row.toString("uf"),
                            row.toString("contato"), row.toString("referencia"), row.toString("pagina"),
                            row.toBool("alerta")});
    }
    return clientes;
}

int primeiro_que_comeca(const std::vector<ClienteLista>& clientes, const QString& prefixo)
{
    for (std::size_t i = 0; i < clientes.size(); ++i) {
        // A linear scan in list order, so which customer matches depends on the ordering used to
        // load the list.
        if (clientes[i].nome.startsWith(prefixo, Qt::CaseInsensitive))
            return static_cast<int>(i);
    }
    return -1;
}

FiltroClientes filtro_cadastro(const CamposFiltro& campos, const data::Dialect& dialect)
{
    using data::LikeMatch;
    // This starting condition lets every later piece begin with " and ". It also leaves out codes
    // of zero or below.
    FiltroClientes filtro{QStringLiteral("codigo > 0"), {}};
    acrescenta(filtro, dialect, QStringLiteral("nome"), campos.nome, LikeMatch::StartsWith);
    acrescenta(filtro, dialect, QStringLiteral("fantasia"), campos.fantasia, LikeMatch::StartsWith);
    acrescenta(filtro, dialect, QStringLiteral("contato"), campos.contato, LikeMatch::Contains);
    acrescenta(filtro, dialect, QStringLiteral("profissao"), campos.profissao, LikeMatch::StartsWith);
    acrescenta(filtro, dialect, QStringLiteral("bairro"), campos.bairro, LikeMatch::StartsWith);
    acrescenta(filtro, dialect, QStringLiteral("cidade"), campos.cidade, LikeMatch::StartsWith);
    acrescenta(filtro, dialect, QStringLiteral("uf"), campos.uf, LikeMatch::StartsWith);
    acrescenta(filtro, dialect, QStringLiteral("email"), campos.email, LikeMatch::Contains);
    acrescenta(filtro, dialect, QStringLiteral("fone"), campos.fone, LikeMatch::Contains);
    acrescenta(filtro, dialect, QStringLiteral("obs"), campos.obs, LikeMatch::Contains);
    if (!campos.expressao.trimmed().isEmpty()) {
        QStringList partes;
        for (const QString& coluna : colunas_expressao())
            partes << QStringLiteral("coalesce(%1, '')").arg(coluna);
        acrescenta(filtro, dialect, QLatin1Char('(') + partes.join(QStringLiteral(" || ")) + QLatin1Char(')'),
                   campos.expressao, LikeMatch::Contains);
    }
    filtro.condicao += escolha(QStringLiteral("cliente"), campos.cliente);
    filtro.condicao += escolha(QStringLiteral("fornecedor"), campos.fornecedor);
    return filtro;
}

} // namespace kv::customers
