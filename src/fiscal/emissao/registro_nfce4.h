#pragma once
// The event log of an NFC-e row: one `nfce4` row per exchange with the tax
// authority, whatever its outcome, so the history of a document can always
// be told from the shop's data.

#include "data/connection.h"

#include <QDateTime>
#include <QString>

namespace kv::fiscal {

// The `obs` texts of the log.
inline const QString kObsTransmissaoNormal = QStringLiteral("TRANSMISSÃO NORMAL DA NFCE");
inline const QString kObsEmissaoContingencia = QStringLiteral("EMISSÃO EM CONTINGÊNCIA");
inline const QString kObsTransmissaoContingencia = QStringLiteral("TRANSMISSÃO DE CONTINGÊNCIA");
inline const QString kObsConsultaSemProtocolo = QStringLiteral("CONSULTA NFCe SEM PROTOCOLO");
inline const QString kObsConsulta = QStringLiteral("CONSULTA");
inline const QString kObsPedidoCancelamento = QStringLiteral("PEDIDO DE CANCELAMENTO");
inline const QString kObsInutilizacao = QStringLiteral("INUTILIZACAO");

struct EventoNfce4 {
    int cStat = 0;
    QString cMotivo;   // the authority's text: reaches SQL only as a bound value
    QString obs;
    QString protocolo;
};

// Appends the row for `nfce`.`numero` = `numeroNfce` in a transaction of its
// own, dated `agora`.
void registrar_nfce4(data::Connection& loja, qint64 numeroNfce, const EventoNfce4& evento, const QDateTime& agora);

// The same insert inside a transaction the caller holds, for operations that
// write the row and its log together.
void inserir_nfce4(data::Connection& loja, qint64 numeroNfce, const EventoNfce4& evento, const QDateTime& agora);

}  // namespace kv::fiscal
