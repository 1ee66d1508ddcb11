#pragma once

#include <QString>
#include <QStringList>

namespace kv::fiscal {

// The outcome of one exchange with the tax authority, read by the
// sale-finished screen and the NFC-e manager.
struct TRetorno_NFe_Sefaz {
    int retorno = 6;
    int cStat = 9999;       // 9999 when nothing was sent or nothing came back
    QString xMotivo;
    QString nProt;
    QStringList mensagem;
};

// Values of `retorno`.
namespace Retorno {
inline constexpr int Autorizada = 0;     // or, outside authorisation, the operation succeeded
inline constexpr int Contingencia = 1;
inline constexpr int XmlNaoGerado = 2;
inline constexpr int XmlInvalido = 3;
inline constexpr int Rejeitada = 4;
inline constexpr int Denegada = 5;
inline constexpr int NaoEnviada = 6;
}  // namespace Retorno

inline constexpr int kSemResposta = 9999;

// `retorno` of an authorisation answered with cStat: 100, 150 and 124
// authorised; 110 and 301 to 303 denied; other statuses from 200 rejected;
// anything else (108, 109...) not sent, worth another attempt.
int retorno_autorizacao(int cStat);

// An operation that stopped with its own reason and details (a document not
// generated, outside the schemas...), cStat 9999.
TRetorno_NFe_Sefaz retorno_de_falha(int retorno, const QString& xMotivo, const QStringList& mensagem);

// An exchange that did not happen or brought nothing usable back.
TRetorno_NFe_Sefaz sem_comunicacao(const QString& motivo);

}  // namespace kv::fiscal
