#include "fiscal/emissao/informacoes_adicionais_nfce.h"

#include "core/numbers.h"
#include "core/rounding.h"

namespace kv::fiscal {
namespace {

void parte(QString& texto, const QString& valor)
{
    const QString t = valor.trimmed();
    if (!t.isEmpty())
        texto += t + QLatin1Char(' ');
}

}  // namespace

QString informacoes_complementares(data::Connection& loja, const data::Row& cupom, const ConfignfNfce& config,
                                   double tributosAproximados)
{
    const qint64 venda = cupom.to_int64(QStringLiteral("numero"));
    QString infCpl;
    const double tributos = core::round_nbr5891(tributosAproximados, 2);
    if (tributos > 0)
        infCpl += QStringLiteral("Vl.Aproximado tributos R$ ") + core::format_number(tributos, core::NumberRule::Dec2).trimmed() +
                  QStringLiteral(" Fonte : IBPT ");
    for (const QString& obs : config.obs)
        parte(infCpl, obs);

    if (const auto entrega = loja.query_row(
            QStringLiteral("select enderecoentrega,bairroentrega,cidadeentrega,obsentrega from cupom10 where numero=?"), {venda})) {
        if (!entrega->toString(QStringLiteral("enderecoentrega")).trimmed().isEmpty())
            parte(infCpl, QStringLiteral("Entrega ") + entrega->toString(QStringLiteral("enderecoentrega")).trimmed());
        for (const char* coluna : {"bairroentrega", "cidadeentrega", "obsentrega"})
            parte(infCpl, entrega->toString(QString::fromLatin1(coluna)));
    }
    if (const auto ids = loja.query_row(QStringLiteral("select * from cupom9 where numero=?"), {venda}))
        for (int i = 1; i <= 3; ++i) {
            const QString id = ids->toString(QStringLiteral("id%1").arg(i)).trimmed();
            if (!id.isEmpty())
                parte(infCpl, ids->toString(QStringLiteral("descricao_id%1").arg(i)).trimmed() + QLatin1Char(' ') + id);
        }

    const int vendedor = cupom.toInt(QStringLiteral("vendedor"));
    if (vendedor != cupom.toInt(QStringLiteral("atendente"))) {
        const QVariant nome = loja.scalar(QStringLiteral("select nome from funcion where codigo=?"), {vendedor});
        infCpl += QStringLiteral("Vendedor %1 %2 ").arg(vendedor).arg(nome.toString().trimmed());
    }
    return infCpl.trimmed();
}

}  // namespace kv::fiscal
