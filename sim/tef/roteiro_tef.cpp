#include "sim/tef/roteiro_tef.h"

namespace kv::sim::tef {

RoteiroTef roteiro_padrao()
{
    RoteiroTef r;
    r.passos = {
        {PassoTef::Tipo::Mensagem, QStringLiteral("INSIRA OU PASSE O CARTAO"), {}, 0, 0},
        {PassoTef::Tipo::Aguardar, QStringLiteral("LEITURA DO CARTAO"), {}, 0, 0},
        {PassoTef::Tipo::Menu, QStringLiteral("TIPO DE CARTAO"), {QStringLiteral("CREDITO"), QStringLiteral("DEBITO")}, 0, 0},
        {PassoTef::Tipo::CampoMascarado, QStringLiteral("DIGITE OS 4 ULTIMOS DIGITOS DO CARTAO"), {}, 4, 4},
        {PassoTef::Tipo::Mensagem, QStringLiteral("AGUARDE, PROCESSANDO..."), {}, 0, 0},
        {PassoTef::Tipo::Aguardar, QStringLiteral("AUTORIZACAO"), {}, 0, 0},
    };
    return r;
}

RoteiroTef roteiro_qrcode()
{
    RoteiroTef r;
    r.passos = {
        {PassoTef::Tipo::QrCode, QStringLiteral("https://carteira.exemplo/pagar/0001"), {}, 0, 0},
        {PassoTef::Tipo::Aguardar, QStringLiteral("LEITURA DO QR CODE"), {}, 0, 0},
        {PassoTef::Tipo::QrCode, QString(), {}, 0, 0},
    };
    r.bandeira = QStringLiteral("ELO");
    return r;
}

} // namespace kv::sim::tef
