#pragma once
// The card TEF client played in process. Each payment follows the next
// queued script (the standard dialogue when none is queued), records every
// call and answer, and approves or rejects as scripted. Approved
// transactions that ask for confirmation are kept in the state folder until
// the terminal confirms or reverses them, so a terminal that stops in
// between finds them pending at its next start.

#include "payments/card_tef_api.h"
#include "sim/tef/roteiro_tef.h"

#include <QString>
#include <QStringList>

#include <deque>

namespace kv::sim::tef {

class SimuladorTef final : public payments::CardTefApi {
public:
    // `pasta_estado`: where the pending transactions are kept.
    explicit SimuladorTef(QString pasta_estado) : pasta_(std::move(pasta_estado)) {}

    void roteirizar(RoteiroTef roteiro) { roteiros_.push_back(std::move(roteiro)); }
    // The calls and callback answers, in order ("pagar 12.50", "menu 1"...).
    const QStringList& chamadas() const { return chamadas_; }
    // The NSUs confirmed and reversed so far.
    const QStringList& confirmadas() const { return confirmadas_; }
    const QStringList& desfeitas() const { return desfeitas_; }

    bool inicializar(const payments::ConfiguracaoTef& configuracao, payments::CallbacksTef& callbacks) override;
    bool inicializado() const override { return inicializado_; }
    QString motivo() const override;
    void finalizar() override;
    std::optional<payments::RespostaTef> pagar(const payments::PedidoPagamentoTef& pedido,
                                               payments::CallbacksTef& callbacks) override;
    bool cancelar(const payments::PedidoCancelamentoTef& pedido, payments::CallbacksTef& callbacks) override;
    bool administrativo(payments::CallbacksTef& callbacks) override;
    std::vector<payments::RespostaTef> respostas() const override { return respostas_; }
    void confirmar(const payments::RespostaTef& resposta, bool confirmar) override;

private:
    // Plays the dialogue; false when the operator cancelled it.
    bool dialogo(const RoteiroTef& roteiro, payments::CallbacksTef& callbacks);
    payments::RespostaTef finalizar_operacao(payments::RespostaTef resposta, payments::CallbacksTef& callbacks);
    std::vector<payments::RespostaTef> ler_pendentes() const;
    void gravar_pendentes(const std::vector<payments::RespostaTef>& pendentes) const;
    QString proximo_nsu();

    QString pasta_;
    bool inicializado_ = false;
    std::deque<RoteiroTef> roteiros_;
    std::vector<payments::RespostaTef> respostas_;
    QStringList chamadas_;
    QStringList confirmadas_;
    QStringList desfeitas_;
};

} // namespace kv::sim::tef
