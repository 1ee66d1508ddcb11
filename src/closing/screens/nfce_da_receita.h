#pragma once
// The NFC-e of the sale the sale-finished window shows: what its letter keys
// ask of the fiscal side. The window asks the operator and routes keys; the
// document, the authority and the recording stay behind this seam.

#include "fiscal/sefaz/retorno_sefaz.h"

#include <QString>

#include <functional>

class QWidget;

namespace kv::closing {

class NfceDaReceita {
public:
    virtual ~NfceDaReceita() = default;

    // The sale keeps its NFC-e number from the first attempt on, so that a
    // retry reuses it: what counts is whether a document stands.
    struct Situacao {
        bool emitida = false;      // authorised or issued in contingency
        bool xmlGuardado = false;  // its row names a stored, authorised XML
    };
    virtual Situacao situacao(qint64 venda) = 0;

    // Prepares, builds and sends the sale's NFC-e, or issues it in offline
    // contingency, and records the outcome. When authorised or issued in
    // contingency the number is kept on the sale (and on its items when
    // `marcarItens`); a denied document leaves its row denied and archived.
    // Every fiscal failure (configuration, certificate, authority) comes
    // back in the result; only a database error throws.
    // `identificarConsumidor` asks a registered customer's CPF or CNPJ when
    // the sale holds none (empty: none given); unset, nobody is asked.
    virtual fiscal::TRetorno_NFe_Sefaz emitir(qint64 venda, bool marcarItens,
                                              const std::function<QString()>& identificarConsumidor) = 0;

    // The DANFCE of the sale's document (platform::PrintError when the
    // printer fails).
    virtual void imprimir_danfce(qint64 venda) = 0;
    // The drawer command of the receipt printer, when its model has one.
    virtual void abrir_gaveta() = 0;
    // Forgets the sale's NFC-e number, so that N issues a new document.
    virtual void resetar(qint64 venda) = 0;
    // The e-mail window for the sale's NFC-e.
    virtual void enviar_email(QWidget* parent, qint64 venda) = 0;
};

} // namespace kv::closing
