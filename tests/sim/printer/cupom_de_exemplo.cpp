#include "tests/sim/printer/cupom_de_exemplo.h"

namespace kv::sim::impressora::test {

QByteArray bytes(std::initializer_list<int> valores)
{
    QByteArray texto;
    for (int valor : valores)
        texto.append(char(valor));
    return texto;
}

QByteArray funcao_qrcode(int fn, const QByteArray& parametros)
{
    const int tamanho = int(parametros.size()) + 2;
    return bytes({0x1D, '(', 'k', tamanho % 256, tamanho / 256, 49, fn}) + parametros;
}

QByteArray cupom_de_exemplo()
{
    return bytes({0x1B, '@', 0x1B, 'a', 1, 0x1B, '!', 0x38}) + "MERCADO\r\n"
           + bytes({0x1B, '!', 0, 0x1B, 'a', 0}) + "Promo\xe7\xe3o \x80 10,00\r\n"
           + bytes({0x0F}) + "1 x ARROZ TIPO 1 5KG" + bytes({0x12}) + "\r\n"
           + bytes({0x1B, 'E', 1}) + "TOTAL" + bytes({0x1B, 'E', 0}) + "      R$ 10,00\r\n"
           + bytes({0x1B, 'a', 1, 0x1D, 'h', 80, 0x1D, 'w', 2, 0x1D, 'H', 2, 0x1D, 'k', 2}) + "789835741001"
           + bytes({0}) + "\r\n"
           + funcao_qrcode(65, bytes({50, 0})) + funcao_qrcode(67, bytes({5})) + funcao_qrcode(69, bytes({49}))
           + funcao_qrcode(80, "0" + kPayloadQrcode) + funcao_qrcode(81, "0") + "\r\n"
           + bytes({0x1B, 'd', 3, 0x1D, 'V', 66, 0, 0x1B, 'p', 0, 25, 250});
}

} // namespace kv::sim::impressora::test
