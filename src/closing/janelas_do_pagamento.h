#pragma once
// The windows the payment screen opens. The program shows the real ones;
// tests answer from a script.

#include "closing/descontos.h"
#include "customers/aviso_aniversario.h"
#include "documents/documentos_conta.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kv::closing {

class JanelasDoPagamento {
public:
    virtual ~JanelasDoPagamento() = default;

    // "Dados adicionais para finalização da venda": edits the sale state
    // (customer, salesperson, identifiers, delivery, service).
    // True when confirmed; "ESC - Voltar" leaves the sale as it was.
    virtual bool dados_venda() = 0;

    // "Descontos" over the gross value, starting at the discount in effect.
    // A net above `liquidoAtual` is a surcharge the window has already added
    // to the sale's current item.
    virtual std::optional<Descontos> descontos(const Descontos& atual, double liquidoAtual) = 0;

    // "Pagamento com VALE COMPRAS": appends the lines of the vouchers read;
    // true when one was.
    virtual bool vale(const QString& forma) = 0;

    // "Formas de Pagamento": the chosen description, empty when none.
    virtual QString escolher_forma() = 0;
    // "Formas de parcelamento": the chosen plan code.
    virtual std::optional<int> escolher_plano() = 0;

    // "Entrada de venda parcelada": writes the down payment and instalments
    // as payment lines and gives the charges it added; nothing when the
    // operator cancelled.
    virtual std::optional<double> entrada(double valor, int codigoPlano) = 0;

    // "Seleção de data" with a title; nothing when the operator went back.
    virtual std::optional<QDate> escolher_data(const QString& titulo, const QDate& proposta) = 0;

    // "Taxa de encargos": the rate confirmed for the amount, or `taxa` when
    // the operator went back.
    virtual double taxa_encargos(double valor, double taxa) = 0;

    // The customer search and `Tfrmbuscafunc`: the chosen code.
    virtual std::optional<int> buscar_cliente() = 0;
    virtual std::optional<int> buscar_vendedor() = 0;
    // The birthday notice of a customer just chosen.
    virtual void aniversario(const customers::AvisoAniversario& aviso) = 0;

    // The agreement receipt, after a payment of an agreement account (kind 1,
    // a settlement, or 2, a partial payment) was recorded.
    virtual void recibo_convenio(const documents::ReciboConvenio& recibo) = 0;
};

} // namespace kv::closing
