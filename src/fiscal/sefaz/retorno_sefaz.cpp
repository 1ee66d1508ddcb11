#include "fiscal/sefaz/retorno_sefaz.h"

namespace kv::fiscal {

int retorno_autorizacao(int cStat)
{
    switch (cStat) {
    case 100:
    case 124:
    case 150: return Retorno::Autorizada;
    case 110:
    case 301:
    case 302:
    case 303: return Retorno::Denegada;
    default: return cStat >= 200 && cStat <= 999 ? Retorno::Rejeitada : Retorno::NaoEnviada;
    }
}

TRetorno_NFe_Sefaz retorno_de_falha(int retorno, const QString& xMotivo, const QStringList& mensagem)
{
    TRetorno_NFe_Sefaz r;
    r.retorno = retorno;
    r.xMotivo = xMotivo;
    r.mensagem = mensagem;
    return r;
}

TRetorno_NFe_Sefaz sem_comunicacao(const QString& motivo)
{
    TRetorno_NFe_Sefaz r;
    r.retorno = Retorno::NaoEnviada;
    r.cStat = kSemResposta;
    r.xMotivo = QStringLiteral("Nota não enviada - Sem comunicação");
    r.mensagem << motivo;
    return r;
}

}  // namespace kv::fiscal
