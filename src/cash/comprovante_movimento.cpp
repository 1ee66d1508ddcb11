/*
 * Builds the printed proof of a drawer supply or withdrawal as a list of text lines. Each public
 * function stacks a dashed banner whose title is wrapped in the printer's expanded-print
 * sequences, then the authoriser, operator and terminal lines, then the body shared through corpo,
 * then the signature blocks from assinaturas. The supply proof puts the terminal line after the
 * two people and leaves two blank lines before the signatures. The withdrawal proof puts the
 * terminal first and leaves one blank line. Nothing is printed here; the caller sends the lines to
 * the printer.
 */
#include "cash/comprovante_movimento.h"

namespace kv::cash {
namespace {

const QString kTracos = QString(40, QLatin1Char('-'));
const QString kLinhaAssinatura = QString(35, QLatin1Char('_'));

// Only the title sits between the on and off sequences, so the lines around it print at normal
// width.
QString expandido(const QString& texto, const ImpressoraComprovante& impressora)
{
    return impressora.ativa_expandido + texto + impressora.desativa_expandido;
}

QStringList corpo(const DadosComprovante& d)
{
    // The amount is used as given, already formatted by the caller. The date and time come from
    // one QDateTime, so both name the same moment.
    return {QStringLiteral("Data......:") + d.momento.date().toString(QStringLiteral("dd/MM/yyyy")),
            QStringLiteral("Hora......:") + d.momento.time().toString(QStringLiteral("hh:mm:ss")),
            QStringLiteral("Descricao.:") + d.descricao,
            QStringLiteral("Valor R$..:") + d.valor,
            QStringLiteral("Forma.....:") + d.forma,
            kTracos};
}

QStringList assinaturas()
{
    // The empty string between the blocks leaves a blank line between the two signature lines.
    return {kLinhaAssinatura, QStringLiteral("Assinatura do responsavel"), QString(), kLinhaAssinatura,
            QStringLiteral("Assinatura do Operador")};
}

QString pessoa(int codigo, const QString& nome)
{
    // Code and name are joined by one space, e.g. 12 and "ANA" give "12 ANA".
    return QString::number(codigo) + QLatin1Char(' ') + nome;
}

} // namespace

QStringList comprovante_suprimento(const DadosComprovante& d, const ImpressoraComprovante& impressora)
{
    // The turn label here ends with a space; the withdrawal's does not.
    return QStringList{kTracos, expandido(QStringLiteral(" S U P R I M E N T O"), impressora), kTracos,
                       QStringLiteral("Aut. por..:") + pessoa(d.quem, d.nome_quem),
                       QStringLiteral("Operador..:") + pessoa(d.operador, d.nome_operador),
                       QStringLiteral("Terminal..:") + d.terminal + QStringLiteral(" Turno Nr.: ") +
                           QString::number(d.turno)} +
           corpo(d) + QStringList{QString(), QString()} + assinaturas();
}

QStringList comprovante_sangria(const DadosComprovante& d, const ImpressoraComprovante& impressora)
{
    return QStringList{kTracos, expandido(QStringLiteral("    S A N G R I A   "), impressora), kTracos,
                       QStringLiteral("Terminal..:") + d.terminal + QStringLiteral(" Turno Nr.:") +
                           QString::number(d.turno),
                       QStringLiteral("Aut. por..:") + pessoa(d.quem, d.nome_quem),
                       QStringLiteral("Operador..:") + pessoa(d.operador, d.nome_operador)} +
           corpo(d) + QStringList{QString()} + assinaturas();
}

} // namespace kv::cash
