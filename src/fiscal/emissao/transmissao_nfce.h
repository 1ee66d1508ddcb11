#pragma once
// Sending a sale's NFC-e: signed and checked against the schemas before it
// leaves, recorded before every attempt and with every outcome, issued in
// offline contingency when the authority cannot be reached.

#include "fiscal/emissao/gravacao_nfce.h"
#include "fiscal/emissao/nfce_da_venda.h"
#include "fiscal/nfe/nfce_signing.h"
#include "fiscal/nfe/schema_validator.h"
#include "fiscal/sefaz/cliente_sefaz.h"
#include "fiscal/sefaz/configuracao_nfce.h"
#include "fiscal/sefaz/retorno_sefaz.h"
#include "platform/reachability.h"

namespace kv::fiscal {

inline const QString kMotivoContingencia = QStringLiteral("NFCe emitida em contingência (Transmitir depois)");

// The document a transmission left: what the DANFCE prints and the e-mail
// carries (the nfeProc once authorised, else the signed document).
struct DocumentoEmitido {
    qint64 numero = 0;  // `nfce`.`numero`; 0 when nothing was recorded
    XmlDocumento xml;
};

class TransmissaoNfce {
public:
    struct Dependencias {
        const ConfiguracaoFiscal& config;
        const ClienteSefaz& cliente;
        platform::Reachability& rede;
        GravacaoNfce& gravacao;
        data::Connection& loja;
        const PastaXmlNfce& pasta;
        const platform::Clock& relogio;
        bool emitirContingencia = false;  // confignf.NFCE_Emitir_Contingencia
    };

    explicit TransmissaoNfce(Dependencias d);

    // `retorno` 0 authorised, 1 issued in contingency, 2 not generated or
    // signed, 3 outside the schemas, 4 rejected, 5 denied, 6 not sent or its
    // outcome not confirmed. A number whose row already holds an authorised
    // or a contingency document gives that document back, never a new one.
    // An answer that never came, or a duplicate, is settled by consulting the
    // key at the authority: a document it holds authorised is recorded so.
    TRetorno_NFe_Sefaz transmitir_nfce(NfceDaVenda nfce);

    const DocumentoEmitido& documento() const { return documento_; }

private:
    struct Anterior;
    TRetorno_NFe_Sefaz ja_emitida(const Anterior& anterior);
    std::optional<TRetorno_NFe_Sefaz> assinar(const NFe& doc, SignedNfce& assinada) const;
    TRetorno_NFe_Sefaz emitir_contingencia(NfceDaVenda& nfce);
    TRetorno_NFe_Sefaz enviar(NfceDaVenda& nfce, const SignedNfce& assinada, const Anterior& anterior);

    Dependencias d_;
    SchemaValidator validador_;
    DocumentoEmitido documento_;
};

}  // namespace kv::fiscal
