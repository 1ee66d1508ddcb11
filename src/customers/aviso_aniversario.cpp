#include "customers/aviso_aniversario.h"

namespace kv::customers {

namespace {

// Days ahead of today that each mode looks at; -1 for the modes that do not
// depend on the date.
int janela_em_dias(int alerta_aniver)
{
    switch (alerta_aniver) {
    case 1:
        return 0;
    case 2:
        return 6;
    case 3:
        return 14;
    case 4:
        return 30;
    default:
        return -1;
    }
}

bool e_aniversario(const QDate& dtnascim, const QDate& dia)
{
    if (dtnascim.month() == 2 && dtnascim.day() == 29 && !QDate::isLeapYear(dia.year()))
        return dia.month() == 2 && dia.day() == 28;
    return dia.month() == dtnascim.month() && dia.day() == dtnascim.day();
}

} // namespace

std::optional<QString> regra_aniversario(const QDate& dtnascim, const QDate& hoje, int alerta_aniver)
{
    if (alerta_aniver == 5)
        return kAniversarioSempre;
    const int dias = janela_em_dias(alerta_aniver);
    if (dias < 0 || !dtnascim.isValid())
        return std::nullopt;
    if (e_aniversario(dtnascim, hoje))
        return kAniversarioHoje;
    // Day by day rather than by day-and-month ranges, so that a window over
    // a month or year end (or over a whole short February) misses nobody.
    for (int adiante = 1; adiante <= dias; ++adiante) {
        if (e_aniversario(dtnascim, hoje.addDays(adiante)))
            return kAniversarioProximo;
    }
    return std::nullopt;
}

std::optional<AvisoAniversario> aviso_aniversario(data::Connection& shared, int codigo, const QDate& hoje,
                                                  int alerta_aniver)
{
    const auto cliente =
        shared.query_row(QStringLiteral("select codigo, nome, dtnascim from cliente where codigo = ?"), {codigo});
    if (!cliente)
        return std::nullopt;
    const QDate dtnascim = cliente->toDate("dtnascim");
    const auto titulo = regra_aniversario(dtnascim, hoje, alerta_aniver);
    if (!titulo)
        return std::nullopt;
    return AvisoAniversario{*titulo, cliente->toInt("codigo"), cliente->toString("nome"), dtnascim};
}

int le_alerta_aniver(data::Connection& local)
{
    return local.scalar(QStringLiteral("select alerta_aniver from path")).toInt();
}

QString texto_data_nascimento(const QDate& dtnascim)
{
    return QStringLiteral("Data de nascimento é: ") + dtnascim.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace kv::customers
