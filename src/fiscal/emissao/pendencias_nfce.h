#pragma once
// The treatment of NFC-e rows left pending: by the manager, at start-up and
// from the sale screen's warning panel.

#include "fiscal/emissao/contexto_nfce.h"
#include "fiscal/emissao/inutilizacao_nfce.h"

#include <QDate>

#include <functional>
#include <vector>

namespace kv::fiscal {

enum class TratamentoNfce {
    SemPendencia,        // transmitted, voided, cancelled, denied or archived: left alone
    Transmitida,         // a contingency document is now authorised
    NaoTransmitida,      // a contingency document is still waiting
    Cancelada,           // it was authorised without a sale and is now cancelled (or was already)
    AutorizadaComVenda,  // authorised and its sale stands: left for the operator to decide
    Inutilizada,         // the authority never had it: its number is now void
    NaoResolvida,        // no answer that allows a conclusion, or the operation failed
};

// Asked before the receipt of a sale that still stands is cancelled: the
// operator's confirmation and access check. Without it such a document is
// never cancelled.
using ConfirmarCancelamento = std::function<bool(const LinhaNfce& linha)>;

// One pending row. A contingency document is transmitted. Any other is
// consulted: authorised without a standing sale, it is cancelled with
// `justificativa` (with a standing sale, only when `confirmar` agrees);
// unknown to the authority (217), its number is voided; a consultation
// without a usable answer changes nothing.
TratamentoNfce tratar_pendencia_nfce(const ContextoNfce& ctx, qint64 numero, const QString& justificativa,
                                     const ConfirmarCancelamento& confirmar = {});

struct PendenciaTratada {
    qint64 numero = 0;
    qint64 nfce_numero = 0;
    TratamentoNfce tratamento = TratamentoNfce::SemPendencia;
};

struct ResultadoPendencias {
    std::vector<LacunaNfce> lacunas;
    std::vector<PendenciaTratada> linhas;  // the rows that were pending
};

// Voids the gaps among `emVista`, then treats each of its rows.
ResultadoPendencias processar_pendencias(const ContextoNfce& ctx, const std::vector<LinhaNfce>& emVista,
                                         const QString& justificativa, const ConfirmarCancelamento& confirmar = {});

// The automatic treatment: the rows issued in the last 4 days.
ResultadoPendencias processar_pendencias_nfce(const ContextoNfce& ctx, const QString& justificativa);

// Whether the sale screen shows its warning panel: a contingency document of
// the last 4 days still waiting (not transmitted, cancelled, voided, denied
// or archived).
bool verificar_contingencias(data::Connection& loja, const QDate& hoje);

// The first day the automatic treatment looks at.
inline QDate inicio_tratamento_automatico(const QDate& hoje) { return hoje.addDays(-4); }

}  // namespace kv::fiscal
