/*
 * Writes the `pix` row of a received payment and builds a charge's debtor from the customer table,
 * both through the shop's connection.
 */
#include "payments/pix/registro_pix.h"

#include "core/documents.h"
#include "core/rounding.h"
#include "data/transaction.h"

namespace kv::payments {

namespace {

// Number of the `pix` row's operation column for a received PIX.
constexpr int kOperacaoPixRecebido = 3;

} // namespace

void gravar_pix_recebido(data::Connection& dados, const platform::Clock& relogio, const QString& horario,
                         const QString& txid, double valor, const QString& e2e)
{
    QDateTime quando = QDateTime::fromString(horario, Qt::ISODateWithMs);
    // The PSP's time is converted to local time before it is stored; an empty or unparsed horario
    // falls back to the clock.
    quando = quando.isValid() ? quando.toLocalTime() : relogio.now();
    const QTime hora = quando.time();
    // Milliseconds are dropped, so 14:03:07.250 is stored as 14:03:07.
    quando.setTime(QTime(hora.hour(), hora.minute(), hora.second()));
    data::Transaction transacao(dados);
    dados.exec(QStringLiteral("insert into pix(dh,NSU,valor,operacao,E2E) values(?,?,?,?,?)"),
               {quando, txid, core::round_half_up(valor, 5),
                kOperacaoPixRecebido, e2e});
    transacao.commit();
}

std::optional<DevedorPix> devedor_da_venda(data::Connection& dados, int codCliente)
{
    if (codCliente == 0 || codCliente == 1)
        return std::nullopt;
    const auto cliente =
        dados.query_row(QStringLiteral("select nome, cnpj from cliente where codigo = ?"), {codCliente});
    if (!cliente)
        return std::nullopt;
    const QString documento = core::digits_only(cliente->toString(QStringLiteral("cnpj")));
    if (documento.isEmpty())
        return std::nullopt;
    DevedorPix devedor;
    devedor.nome = cliente->toString(QStringLiteral("nome")).trimmed();
    // Length is counted after core::digits_only: 11 digits make a cpf and 14 make a cnpj. Only one
    // of the two fields is set.
    if (documento.size() < 12)
        devedor.cpf = documento;
    else
        devedor.cnpj = documento;
    return devedor;
}

} // namespace kv::payments
