#pragma once
// The windows of the payment screen in the running terminal: the sale-data
// windows, the lists of forms and plans, the down payment, the date window,
// "Taxa de encargos", the employee list and the birthday notice.

#include "closing/screens/contexto_dados.h"
#include "closing/janelas_do_pagamento.h"
#include "sale/estado_venda.h"

class QWidget;

namespace kv::closing {

class JanelasPagamentoReais final : public JanelasDoPagamento {
public:
    // Everything must outlive the object; `parent` is the payment screen
    // (set once it exists).
    JanelasPagamentoReais(ContextoDados& ctx, sale::EstadoVenda& venda) : ctx_(ctx), venda_(venda) {}

    void vincular(QWidget* parent) { parent_ = parent; }

    bool dados_venda() override;
    std::optional<Descontos> descontos(const Descontos& atual, double liquidoAtual) override;
    bool vale(const QString& forma) override;
    QString escolher_forma() override;
    std::optional<int> escolher_plano() override;
    std::optional<double> entrada(double valor, int codigoPlano) override;
    std::optional<QDate> escolher_data(const QString& titulo, const QDate& proposta) override;
    double taxa_encargos(double valor, double taxa) override;
    std::optional<int> buscar_cliente() override;
    std::optional<int> buscar_vendedor() override;
    void aniversario(const customers::AvisoAniversario& aviso) override;
    // Says it is not available on a terminal that did not give the window.
    void recibo_convenio(const documents::ReciboConvenio& recibo) override;

private:
    ContextoDados& ctx_;
    sale::EstadoVenda& venda_;
    QWidget* parent_ = nullptr;
};

} // namespace kv::closing
