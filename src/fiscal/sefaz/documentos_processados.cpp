#include "fiscal/sefaz/documentos_processados.h"

#include "fiscal/sefaz/xml_lido.h"

namespace kv::fiscal {
namespace {

QByteArray envolver(const char* raiz, const char* versao, const QByteArray& enviado, const QByteArray& resposta)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + raiz
        + " xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + versao + "\">" + sem_declaracao(enviado)
        + sem_declaracao(resposta) + "</" + raiz + '>';
}

}  // namespace

QByteArray montar_nfe_proc(const QByteArray& nfe, const QByteArray& protNFe)
{
    return envolver("nfeProc", "4.00", nfe, protNFe);
}

QByteArray montar_proc_evento_n_fe(const QByteArray& evento, const QByteArray& retEvento)
{
    return envolver("procEventoNFe", "1.00", evento, retEvento);
}

QByteArray montar_proc_inut_n_fe(const QByteArray& inutNFe, const QByteArray& retInutNFe)
{
    return envolver("ProcInutNFe", "4.00", inutNFe, retInutNFe);
}

}  // namespace kv::fiscal
