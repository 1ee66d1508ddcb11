/*
 * Builds the filter and query for the pre-sale search listing, and runs the search's actions on a
 * single record. filtro_busca joins its optional conditions into one SQL text with matching bound
 * values. consulta_busca and limpar_fechadas both place that text after the same pre/cliente join,
 * so the filter's column names resolve in either. reativar, apagar and limpar_fechadas each write
 * inside an immediate transaction on the shared connection; apaga_linhas opens none of its own and
 * is only called from within one.
 */
#include "presale/busca_pre_venda.h"

#include "presale/estoque_reservado.h"
#include "data/transaction.h"

namespace kv::presale {

namespace {

// Tudo maps to an empty text, which filtro_busca leaves out of the conditions; a null status
// counts as open, together with '', "A" and "C".
QString condicao_status(StatusBusca status)
{
    switch (status) {
    case StatusBusca::PreVendasAbertas:
        return QStringLiteral("(pre.status is null or pre.status in ('','A','C'))");
    case StatusBusca::PreVendasFinalizadas:
        return QStringLiteral("pre.status='B'");
    case StatusBusca::OrcamentosAbertos:
        return QStringLiteral("pre.status='O'");
    case StatusBusca::OrcamentosFinalizados:
        return QStringLiteral("pre.status='P'");
    case StatusBusca::Tudo:
        break;
    }
    return {};
}

} // namespace

FiltroBusca filtro_busca(const data::Dialect& dialect, StatusBusca status, const QString& texto,
                         bool conferenciaAtiva)
{
    FiltroBusca f;
    QStringList condicoes;
    if (conferenciaAtiva)
        condicoes << data::isTrue(QStringLiteral("pre.Conferencia_Aprovada"));
    if (const QString s = condicao_status(status); !s.isEmpty())
        condicoes << s;
    // The three text conditions keep one placeholder order (id, nome, palavra), and their values
    // are pushed to binds below in that same order.
    if (!texto.isEmpty()) {
        const data::TextCondition id = dialect.match_text(QStringLiteral("pre.id"), texto, data::LikeMatch::StartsWith);
        const data::TextCondition nome =
            dialect.match_text(QStringLiteral("cliente.nome"), texto, data::LikeMatch::StartsWith);
        // A leading space with Contains matches the start of any later word of the name: "SIL"
        // becomes " SIL", which matches "JOAO SILVA" but not "JOAO VASIL".
        const data::TextCondition palavra = dialect.match_text(QStringLiteral("cliente.nome"), QLatin1Char(' ') + texto,
                                                               data::LikeMatch::Contains);
        condicoes << QStringLiteral("(%1 or %2 or %3)").arg(id.sql, nome.sql, palavra.sql);
        f.binds << id.value << nome.value << palavra.value;
    }
    // With no condition at all (Tudo, no conference, no text) the filter is "1=1", so the where
    // clause stays valid and binds stay empty.
    f.sql = condicoes.isEmpty() ? QStringLiteral("1=1") : condicoes.join(QStringLiteral(" and "));
    return f;
}

// Only the SQL is pasted here; whoever runs this query must bind filtro.binds, in order.
QString consulta_busca(const FiltroBusca& filtro)
{
    return QStringLiteral("select pre.*,cliente.nome from pre left join cliente on cliente.codigo=pre.codigo where ") +
           filtro.sql + QStringLiteral(" order by pre.numero");
}

Reativacao BuscaPreVenda::reativar(qint64 numero)
{
    // Reading and updating the status in one immediate transaction stops another terminal from
    // changing it between the two.
    data::Transaction transaction(shared_, data::Transaction::Mode::Immediate);
    const auto status = shared_.query_row(QStringLiteral("select status from pre where numero=?"), {numero});
    // An unknown number returns before commit, with nothing written.
    if (!status)
        return Reativacao::NaoEncontrada;
    // Only "B" turns into "A"; every other status becomes "B", a quote's "O" or "P" included.
    const bool carregada = status->toString("status") == QLatin1String("B");
    shared_.exec(QStringLiteral("update pre set status=? where numero=?"),
                 {carregada ? QStringLiteral("A") : QStringLiteral("B"), numero});
    transaction.commit();
    return carregada ? Reativacao::Reativada : Reativacao::Desativada;
}

void BuscaPreVenda::apaga_linhas(qint64 numero)
{
    // The record's lines in pre1 and pre2 are deleted before the pre row itself.
    for (const char* comando : {"delete from pre1 where nropre=?", "delete from pre2 where nropre=?",
                                "delete from pre where numero=?"})
        shared_.exec(QLatin1String(comando), {numero});
}

bool BuscaPreVenda::apagar(qint64 numero, const QString& operador, const QString& computador)
{
    const QString cliente = shared_
                                .scalar(QStringLiteral("select cliente.nome from pre join cliente on "
                                                       "cliente.codigo=pre.codigo where pre.numero=?"),
                                        {numero})
                                .toString();
    const QString texto = QStringLiteral("Pré-Venda cliente %1 com o numero %2 foi apagado operação efetuada pelo "
                                         "usuario %3 a partir do computador= %4")
                              .arg(cliente)
                              .arg(numero)
                              .arg(operador, computador);
    const QString arquivo = QStringLiteral("logs/prevenda-apagar-%1-%2.txt")
                                .arg(numero)
                                .arg(clock_.now().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")));
    // The log is written first and outside the transaction: when it cannot be written, the method
    // returns before touching the database.
    if (!arquivos_.write(arquivo, texto.toUtf8()))
        return false;

    data::Transaction transaction(shared_, data::Transaction::Mode::Immediate);
    // The stock the record holds goes back in the same transaction as the
    // deletion: neither happens without the other.
    devolve_estoque_reservado(shared_, numero, clock_.now().date());
    apaga_linhas(numero);
    transaction.commit();
    return true;
}

int BuscaPreVenda::limpar_fechadas(const FiltroBusca& listados)
{
    data::Transaction transaction(shared_, data::Transaction::Mode::Immediate);
    // The listing's filter is wrapped in parentheses so its "or" terms cannot escape the added
    // status test. Its binds go in unchanged, and the same join keeps its cliente.nome references
    // valid.
    const data::Rows fechadas = shared_.query(
        QStringLiteral("select pre.numero from pre left join cliente on cliente.codigo=pre.codigo where (") +
            listados.sql + QStringLiteral(") and pre.status='B'"),
        listados.binds);
    for (const data::Row& pre : fechadas)
        apaga_linhas(pre.to_int64("numero"));
    transaction.commit();
    // The count is the number of status "B" records the filter found, each deleted together with
    // its lines.
    return int(fechadas.size());
}

} // namespace kv::presale
