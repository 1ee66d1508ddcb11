#include "sim/printer/ean13.h"

#include <QByteArray>
#include <QList>

#include <algorithm>

namespace kv::sim::impressora {

namespace {

// Set A of the left half, by digit; set C (right half) is its complement and
// set B the mirror of set C.
constexpr const char* kConjuntoA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                        "0110001", "0101111", "0111011", "0110111", "0001011"};
// The sets of the left half's six digits, chosen by the first digit, which is
// not drawn itself.
constexpr const char* kParidade[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                       "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

void acrescentar(QList<bool>& modulos, const char* padrao)
{
    for (const char* p = padrao; *p; ++p)
        modulos.append(*p == '1');
}

void acrescentar_digito(QList<bool>& modulos, int digito, char conjunto)
{
    const QByteArray a(kConjuntoA[digito]);
    QByteArray padrao = a;
    if (conjunto != 'A')
        for (char& modulo : padrao)
            modulo = modulo == '1' ? '0' : '1';
    if (conjunto == 'B')
        std::reverse(padrao.begin(), padrao.end());
    acrescentar(modulos, padrao.constData());
}

} // namespace

int digito_verificador_ean13(const QString& doze_digitos)
{
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += doze_digitos.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    return (10 - soma % 10) % 10;
}

QList<bool> modulos_ean13(const QString& codigo)
{
    const auto digito = [&codigo](int i) { return codigo.at(i).digitValue(); };
    QList<bool> modulos;
    acrescentar(modulos, "101");
    for (int i = 1; i <= 6; ++i)
        acrescentar_digito(modulos, digito(i), kParidade[digito(0)][i - 1]);
    acrescentar(modulos, "01010");
    for (int i = 7; i <= 12; ++i)
        acrescentar_digito(modulos, digito(i), 'C');
    acrescentar(modulos, "101");
    return modulos;
}

} // namespace kv::sim::impressora
