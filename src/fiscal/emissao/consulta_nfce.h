#pragma once
// Consulting a document's key at the tax authority and bringing its row in
// step with the answer.

#include "fiscal/emissao/contexto_nfce.h"

namespace kv::fiscal {

enum class SituacaoNaSefaz {
    Autorizada,
    Cancelada,
    Denegada,
    NaoEncontrada,   // 217: the authority never received it
    Indefinida,      // no usable answer: nothing may be concluded
};

struct ConsultaNfce {
    SituacaoNaSefaz situacao = SituacaoNaSefaz::Indefinida;
    bool semXml = false;   // the row has no readable XML: nothing was asked
    TRetorno_NFe_Sefaz retorno;
};

// Consults the row's key and logs the exchange in `nfce4` with `obs`, in the
// same transaction that records the outcome: authorised (its nfeProc stored
// as <chave>.xml, protocol and key kept, transmitted), cancelled (cancelled
// and transmitted), denied (denied, never transmitted), not found (not
// transmitted). Any other answer changes nothing.
ConsultaNfce consultar_nfce(const ContextoNfce& ctx, qint64 numero, const QString& obs);

// The consultation of a row whose outcome was never confirmed.
ConsultaNfce consultar_nfce_sem_protocolo(const ContextoNfce& ctx, qint64 numero);

}  // namespace kv::fiscal
