/*
 * Implements ComposicaoTexto's line building and the date and time formats. Plain lines are fitted
 * to the profile width; lines carrying command bytes go in unchanged, and condensed and
 * double-width lines fit only the text, then wrap it in the profile's on and off commands so those
 * bytes never take columns.
 */
#include "documents/composicao_texto.h"

#include "core/numbers.h"
#include "core/text_columns.h"

namespace kv::documents {

QString data_curta(const QDate& data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString hora_texto(const QTime& hora)
{
    return hora.toString(QStringLiteral("hh:mm:ss"));
}

ComposicaoTexto& ComposicaoTexto::linha(const QString& texto)
{
    linhas_ << core::fit_width(texto, largura());
    return *this;
}

ComposicaoTexto& ComposicaoTexto::texto_livre(const QString& texto)
{
    QString resto = texto;
    // Cut at the last blank at or before the width; with no blank, or one at index 0, cut hard at
    // the width. E.g. width 40, 50 characters, blank at 36: a 36-character line, then the trimmed
    // 13-character rest.
    while (resto.size() > largura()) {
        qsizetype corte = resto.lastIndexOf(u' ', largura());
        if (corte <= 0)
            corte = largura();
        linhas_ << resto.left(corte);
        resto = resto.mid(corte).trimmed();
    }
    linhas_ << resto;
    return *this;
}

ComposicaoTexto& ComposicaoTexto::linha_com_comandos(const QString& texto)
{
    linhas_ << texto;
    return *this;
}

ComposicaoTexto& ComposicaoTexto::titulo_expandido(const QString& titulo, int colunas)
{
    return linha_com_comandos(expandido(core::centred(titulo, colunas)));
}

ComposicaoTexto& ComposicaoTexto::comprimida(const QString& texto)
{
    // Without a condensed command the line prints in normal width.
    const int colunas = perfil_.ativa_comprimido.isEmpty() ? largura() : perfil_.largura_comprimido;
    // Both commands are empty without a condensed command, leaving just the fitted text.
    linhas_ << perfil_.ativa_comprimido + core::fit_width(texto, colunas) + perfil_.desativa_comprimido;
    return *this;
}

ComposicaoTexto& ComposicaoTexto::barras(const QString& codigo)
{
    const QString comando = perfil_.comando_barras(codigo);
    // An empty command means no bar code, so no line is added at all.
    if (!comando.isEmpty())
        linhas_ << comando;
    return *this;
}

QString ComposicaoTexto::expandido(const QString& texto) const
{
    // In double width a character takes two columns, so a 48-column printer holds 24.
    const int colunas = perfil_.ativa_expandido.isEmpty() ? largura() : largura() / 2;
    return perfil_.ativa_expandido + core::fit_width(texto, colunas) + perfil_.desativa_expandido;
}

QString ComposicaoTexto::negrito(const QString& texto) const
{
    return perfil_.ativa_negrito + texto + perfil_.desativa_negrito;
}

} // namespace kv::documents
