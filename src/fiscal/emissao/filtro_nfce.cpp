#include "fiscal/emissao/filtro_nfce.h"

namespace kv::fiscal {
namespace {

struct Condicao {
    QString sql;
    QVariantList binds;
};

// The filter's conditions on the columns of `nfce` named through `t`
// ("nfce." where another table joins it); every value bound.
Condicao condicao(const FiltroNfce& f, const QString& t)
{
    Condicao c{QStringLiteral("%1nfce_data_emissao>=? and %1nfce_data_emissao<=?").arg(t), {f.inicio, f.fim}};
    switch (f.situacao) {
    case SituacaoFiltro::Canceladas: c.sql += QStringLiteral(" and %1nfce_cancelada=true").arg(t); break;
    case SituacaoFiltro::Enviadas:
        c.sql += QStringLiteral(" and %1NFCe_Transmitida=true and %1nfce_cancelada is not true").arg(t);
        break;
    case SituacaoFiltro::NaoEnviadas: c.sql += QStringLiteral(" and %1NFCe_Transmitida is not true").arg(t); break;
    case SituacaoFiltro::Todas: break;
    }
    if (!f.nome.trimmed().isEmpty()) {
        c.sql += QStringLiteral(" and upper(%1destinatario_nome) like ?").arg(t);
        c.binds << QLatin1Char('%') + f.nome.trimmed().toUpper() + QLatin1Char('%');
    }
    return c;
}

QString ordem(OrdemNfce o)
{
    switch (o) {
    case OrdemNfce::SeqNatural: return QStringLiteral(" order by numero");
    case OrdemNfce::Numero: return QStringLiteral(" order by nfce_numero,numero");
    case OrdemNfce::DtEmissao: break;
    }
    return QStringLiteral(" order by nfce_data_emissao,nfce_hora_emissao,numero");
}

}  // namespace

std::pair<QDate, QDate> mes_de(const QDate& dia)
{
    const QDate primeiro(dia.year(), dia.month(), 1);
    return {primeiro, primeiro.addMonths(1).addDays(-1)};
}

VistaNfce consultar_vista_nfce(data::Connection& loja, const FiltroNfce& filtro)
{
    VistaNfce v;
    const Condicao c = condicao(filtro, {});
    v.linhas = loja.query(QStringLiteral("select * from nfce where ") + c.sql + ordem(filtro.ordem), c.binds);
    v.totalProdutos = loja.scalar(QStringLiteral("select sum(total_vl_prod) from nfce where ") + c.sql, c.binds).toDouble();
    const Condicao j = condicao(filtro, QStringLiteral("nfce."));
    for (const auto& r : loja.query(QStringLiteral("select nfce2.forma,sum(nfce2.valor) valor from nfce2,nfce "
                                                   "where nfce.numero=nfce2.numero and ")
                                        + j.sql + QStringLiteral(" group by nfce2.forma order by nfce2.forma"),
                                    j.binds))
        v.formas.push_back({r.toString(QStringLiteral("forma")), r.toDouble(QStringLiteral("valor"))});
    return v;
}

}  // namespace kv::fiscal
