#pragma once
// The gateway client's HTTP interface on this computer (127.0.0.1:6060),
// JSON both ways, each exchange cut off after its time-out.

#include "payments/cliente_payer.h"

namespace kv::payments {

inline constexpr int kPortaPayer = 6060;
inline constexpr int kTempoPayerMs = 800;

class CanalPayerHttp final : public CanalPayer {
public:
    explicit CanalPayerHttp(int porta = kPortaPayer, int tempo_ms = kTempoPayerMs) : porta_(porta), tempo_ms_(tempo_ms) {}

    std::optional<QByteArray> post(const QString& caminho, const QByteArray& corpo) override;
    std::optional<QByteArray> get(const QString& caminho) override;

private:
    std::optional<QByteArray> trocar(const QString& caminho, const QByteArray* corpo);

    int porta_;
    int tempo_ms_;
};

} // namespace kv::payments
