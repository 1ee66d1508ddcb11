/*
 * Writes amounts in Portuguese words. valor_por_extenso rounds to cents, inteiro splits whole
 * reais into billions, millions, thousands and units, and ate_mil spells each group of 1 to 999
 * from the word tables. The joining words between groups and the currency words are added last.
 */
#include "core/valor_extenso.h"

#include "core/rounding.h"

#include <QStringList>

#include <array>
#include <vector>

namespace kv::core {
namespace {

// Indexed by values 0 to 19. kDezenas and kCentenas are indexed by the tens and hundreds digit,
// and their empty entries are never read.
const std::array<const char*, 20> kUnidades = {
    "zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", "dez",
    "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const std::array<const char*, 10> kDezenas = {
    "", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const std::array<const char*, 10> kCentenas = {
    "", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos", "setecentos",
    "oitocentos", "novecentos"};

// 1 to 999.
QString ate_mil(int n)
{
    // 100 alone is "cem". From 101 to 199, "cento" is used, so 123 gives "cento e vinte e três".
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(kDezenas[resto / 10]);
        if (resto % 10)
            partes << QString::fromUtf8(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(kUnidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// A whole number of units in words. The last group takes "e" when it is
// below one hundred or a round hundred ("mil e um", "mil e cem", "dois
// milhões e quinhentos mil"); otherwise a comma follows millions and
// billions and a blank follows "mil" ("mil duzentos e trinta").
QString inteiro(qint64 n)
{
    if (n == 0)
        return QStringLiteral("zero");
    struct Parte {
        int grupo;
        QString texto;
        bool milhar;
    };
    static const struct {
        qint64 divisor;
        const char* singular;
        const char* plural;
    } grandezas[] = {
        {1000000000LL, "bilhão", "bilhões"},
        {1000000LL, "milhão", "milhões"},
        {1000LL, "mil", "mil"},
        {1LL, "", ""},
    };
    std::vector<Parte> partes;
    qint64 resto = n;
    for (const auto& g : grandezas) {
        // Each divisor takes its part off the rest, so 2500000 gives 2 millions, then 500
        // thousands. Groups of zero are skipped.
        const int quantos = static_cast<int>(resto / g.divisor);
        resto %= g.divisor;
        if (quantos == 0)
            continue;
        QString texto;
        if (g.divisor == 1)
            texto = ate_mil(quantos);
        else if (g.divisor == 1000)
            texto = quantos == 1 ? QStringLiteral("mil") : ate_mil(quantos) + QStringLiteral(" mil");
        else
            texto = ate_mil(quantos) + u' ' + QString::fromUtf8(quantos == 1 ? g.singular : g.plural);
        // milhar marks the thousands group, so the group after it follows with a blank instead of
        // a comma.
        partes.push_back({quantos, texto, g.divisor == 1000});
    }
    QString texto = partes.front().texto;
    for (std::size_t i = 1; i < partes.size(); ++i) {
        const bool ultima = i + 1 == partes.size();
        const int grupo = partes[i].grupo;
        // For 2500000, the last part is 500 thousand, a round hundred, so it takes "e": "dois
        // milhões e quinhentos mil". For 1230, the last group 230 follows "mil" with a blank.
        if (ultima && (grupo < 100 || grupo % 100 == 0))
            texto += QStringLiteral(" e ");
        else
            texto += partes[i - 1].milhar ? QStringLiteral(" ") : QStringLiteral(", ");
        texto += partes[i].texto;
    }
    return texto;
}

} // namespace

QString valor_por_extenso(double valor)
{
    // Reais and centavos are read from the rounded digit text, so the double is never rounded a
    // second time.
    const DecimalDigits d = round_digits(valor, 2, RoundingMode::Nbr5891);
    const qint64 reais = d.integer.toLongLong();
    const int centavos = d.fraction.toInt();
    QStringList partes;
    // The reais part is written when there are reais or when everything is zero, so 0.50 reads
    // "cinquenta Centavos" and 0 reads "zero Reais".
    if (reais > 0 || centavos == 0) {
        // "um milhão de Reais": a round million or billion takes "de".
        const bool redondo = reais >= 1000000 && reais % 1000000 == 0;
        partes << inteiro(reais) + (redondo ? QStringLiteral(" de ") : QStringLiteral(" ")) +
                      (reais == 1 ? QStringLiteral("Real") : QStringLiteral("Reais"));
    }
    if (centavos > 0)
        partes << ate_mil(centavos) + (centavos == 1 ? QStringLiteral(" Centavo") : QStringLiteral(" Centavos"));
    const QString texto = partes.join(QStringLiteral(" e "));
    return d.negative ? QStringLiteral("menos ") + texto : texto;
}

} // namespace kv::core
