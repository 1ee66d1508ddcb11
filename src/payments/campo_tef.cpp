/*
 * Classifies a field the card interface asks for and edits its typed text. tipo_campo picks the
 * kind from the capture mask first and the input type second. EntradaCampoTef filters each typed
 * character by that kind, formats what the window shows and checks lengths on confirm. Money and
 * decimal fields keep only digits and place the separator two digits from the right.
 */
#include "payments/campo_tef.h"

namespace kv::payments {

TipoCampo tipo_campo(const PerguntaCampo& p)
{
    const QString& m = p.mascara;
    // Any of these mask fragments marks the field as money, whatever the input type says.
    if (m.contains(QStringLiteral("R$")) || m.contains(QStringLiteral("@.@@@,@@")) ||
        m.contains(QStringLiteral("@@@@@@,@@")))
        return TipoCampo::Dinheiro;
    switch (p.tipo_entrada) {
    case 0:
        return TipoCampo::Exibicao;
    case 2:
        return m.contains(QStringLiteral("@,@@")) ? TipoCampo::Decimal : TipoCampo::Numerico;
    case 3:
        return TipoCampo::Letras;
    case 4:
        return TipoCampo::LetrasDigitos;
    default:
        return TipoCampo::Livre;
    }
}

EntradaCampoTef::EntradaCampoTef(const PerguntaCampo& pergunta)
    : pergunta_(pergunta), tipo_(tipo_campo(pergunta))
{
    if (!com_centavos() && tipo_ != TipoCampo::Exibicao)
        texto_ = pergunta.valor_inicial.left(pergunta.tamanho_maximo > 0 ? pergunta.tamanho_maximo : -1);
}

void EntradaCampoTef::digitar(QChar c)
{
    if (tipo_ == TipoCampo::Exibicao)
        return;
    if (pergunta_.tamanho_maximo > 0 && texto_.size() >= pergunta_.tamanho_maximo)
        return;
    switch (tipo_) {
    case TipoCampo::Dinheiro:
    case TipoCampo::Decimal:
    case TipoCampo::Numerico:
        if (!c.isDigit())
            return;
        // A leading zero is dropped in cent-based fields, since it would not change the value.
        if (com_centavos() && texto_.isEmpty() && c == QLatin1Char('0'))
            return;
        break;
    case TipoCampo::Letras:
        if (!c.isLetter() && c != QLatin1Char(' '))
            return;
        c = c.toUpper();
        break;
    case TipoCampo::LetrasDigitos:
        if (!c.isLetterOrNumber())
            return;
        c = c.toUpper();
        break;
    default:
        if (!c.isPrint())
            return;
    }
    texto_ += c;
}

void EntradaCampoTef::apagar()
{
    texto_.chop(1);
}

QString EntradaCampoTef::valor_com_centavos(QChar separador) const
{
    // Padding to three digits keeps at least one digit before the separator: "5" becomes "005" and
    // shows as "0,05", while "1234" shows as "12,34".
    const QString digitos = texto_.rightJustified(3, QLatin1Char('0'));
    return digitos.left(digitos.size() - 2) + separador + digitos.right(2);
}

QString EntradaCampoTef::exibido() const
{
    if (tipo_ == TipoCampo::Exibicao)
        return pergunta_.valor_inicial;
    if (tipo_ == TipoCampo::Dinheiro)
        return QStringLiteral("R$ ") + valor_com_centavos(QLatin1Char(','));
    if (tipo_ == TipoCampo::Decimal)
        return valor_com_centavos(QLatin1Char(','));
    return pergunta_.mascarar ? QString(texto_.size(), QLatin1Char('*')) : texto_;
}

std::optional<QString> EntradaCampoTef::confirmar(QString& mensagem) const
{
    // Cent-based fields skip the length checks and always give an answer, which is "0.00" when
    // nothing was typed.
    if (com_centavos())
        return valor_com_centavos(QLatin1Char('.'));
    if (texto_.size() < pergunta_.tamanho_minimo) {
        mensagem = kTamanhoMinimo + QString::number(pergunta_.tamanho_minimo);
        return std::nullopt;
    }
    if (pergunta_.tamanho_maximo > 0 && texto_.size() > pergunta_.tamanho_maximo) {
        mensagem = kTamanhoMaximo + QString::number(pergunta_.tamanho_maximo);
        return std::nullopt;
    }
    // A display field answers with its initial value.
    return tipo_ == TipoCampo::Exibicao ? pergunta_.valor_inicial : texto_;
}

} // namespace kv::payments
