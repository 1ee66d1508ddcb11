#pragma once
// The card interface of a terminal whose client library is not there: every
// operation fails at once saying why, so no screen waits for it.

#include "payments/card_tef_api.h"

namespace kv::payments {

inline const QString kTefNaoInicializado =
    QStringLiteral("TEF não inicializado: o cliente de cartões não está disponível neste terminal !");

class TefIndisponivel final : public CardTefApi {
public:
    explicit TefIndisponivel(QString motivo = kTefNaoInicializado) : motivo_(std::move(motivo)) {}

    bool inicializar(const ConfiguracaoTef&, CallbacksTef&) override { return false; }
    bool inicializado() const override { return false; }
    QString motivo() const override { return motivo_; }
    void finalizar() override {}
    std::optional<RespostaTef> pagar(const PedidoPagamentoTef&, CallbacksTef&) override { return std::nullopt; }
    bool cancelar(const PedidoCancelamentoTef&, CallbacksTef&) override { return false; }
    bool administrativo(CallbacksTef&) override { return false; }
    std::vector<RespostaTef> respostas() const override { return {}; }
    void confirmar(const RespostaTef&, bool) override {}

private:
    QString motivo_;
};

} // namespace kv::payments
