#pragma once
// The printed record of an NFC-e's cancellation: what the authority
// registered, read from the stored procEventoNFe.

#include "fiscal/danfce/linhas_danfce.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kv::fiscal {

struct EventoCancelamento {
    QString chave;
    QString protocoloAutorizacao;  // of the document cancelled
    QString dataEvento;            // dd/mm/yyyy hh:mm:ss
    QString justificativa;
    QString protocoloEvento;       // the authority's registration
    QString dataRegistro;
    QString cStat, xMotivo;
    bool homologacao = false;
};

// Throws DanfceInvalido when the XML is not a cancellation event.
EventoCancelamento ler_evento_cancelamento(const QByteArray& procEvento);

QList<LinhaDanfce> linhas_evento_cancelamento(const EventoCancelamento& e, int colunas = 48);

}  // namespace kv::fiscal
