#include "fiscal/sefaz/documentos_processados.h"

#include "fiscal/sefaz/xml_lido.h"

namespace kv::fiscal {
namespace {

QByteArray envolver(const char* raiz, const char* versao, const QByteArray& enviado, const QByteArray& resposta)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + raiz
        + " xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + versao + "\">" + semDeclaracao(enviado)
        + semDeclaracao(resposta) + "</" + raiz + '>';
}

}  // namespace

QByteArray montarNfeProc(const QByteArray& nfe, const QByteArray& protNFe)
{
    return envolver("nfeProc", "4.00", nfe, protNFe);
}

QByteArray montarProcEventoNFe(const QByteArray& evento, const QByteArray& retEvento)
{
    return envolver("procEventoNFe", "1.00", evento, retEvento);
}

QByteArray montarProcInutNFe(const QByteArray& inutNFe, const QByteArray& retInutNFe)
{
    return envolver("ProcInutNFe", "4.00", inutNFe, retInutNFe);
}

}  // namespace kv::fiscal
