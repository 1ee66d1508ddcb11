#pragma once
// How the closing writes values into its journal: through the one literal
// writer, texts of names and descriptions cleaned and cut to their column.

#include "core/sql_literal.h"
#include "core/text.h"
#include "data/catalogue/catalogue.h"

#include <QStringList>

#include <optional>

namespace kv::closing::literal {

using core::sql_bool;
using core::sql_date;
using core::sql_integer;
using core::sql_number;
using core::sql_time;

// Tabs and line breaks that reached a stored text (a quoted field of an
// imported file keeps them) become blanks: the literal writer refuses them,
// and one such description must not stop every sale that copies it.
inline QString sem_controles(QString valor)
{
    for (QChar& c : valor)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return valor;
}

// A name or description as the row stores it.
inline QString texto(const char* tabela, const char* coluna, const QString& valor)
{
    return core::sql_text(data::fit_to_column(tabela, coluna, sem_controles(core::remove_acentos(valor))));
}

inline QString nulo()
{
    return QStringLiteral("null");
}

inline QString inteiro_ou_nulo(const std::optional<int>& valor)
{
    return valor ? sql_integer(*valor) : nulo();
}

// A number padded with zeros to at least `largura` digits (never cut).
inline QString preenchido(qint64 numero, int largura)
{
    return QString::number(numero).rightJustified(largura, QLatin1Char('0'));
}

inline QString insert(const QString& cabecalho, const QStringList& valores)
{
    return cabecalho + valores.join(QLatin1Char(',')) + QStringLiteral(");");
}

} // namespace kv::closing::literal
