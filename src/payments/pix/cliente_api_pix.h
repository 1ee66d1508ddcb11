#pragma once

// The PIX API of the configured provider over HTTPS (libcurl): OAuth2 client
// credentials, the client certificate (PEM pair or PKCS#12), the proxy and the
// provider's developer key. Secrets go only to the provider: nothing here logs.

#include "payments/pix/api_pix.h"
#include "payments/pix/configuracao_pix.h"

#include <QByteArray>

#include <chrono>

namespace kv::payments {

class ClienteApiPix final : public ApiPix {
public:
    explicit ClienteApiPix(ConfiguracaoPix config);

    RespostaPix<CobrancaPix> criar_cobranca(const PedidoCobranca& pedido) override;
    RespostaPix<CobrancaPix> consultar_cobranca(const QString& txid) override;
    RespostaPix<CobrancaPix> remover_cobranca(const QString& txid) override;
    RespostaPix<DevolucaoPix> solicitar_devolucao(const QString& e2e, const QString& id, double valor,
                                                  const QString& descricao) override;
    RespostaPix<DevolucaoPix> consultar_devolucao(const QString& e2e, const QString& id) override;

private:
    struct Http {
        long status = 0;  // 0: no answer, see falha
        QByteArray corpo;
        QString falha;
    };

    // An API call with the bearer token; a token the provider no longer
    // accepts (401) is renewed once.
    Http chamar(const char* metodo, const QString& caminho, const QByteArray& corpo);
    Http enviar(const char* metodo, const QString& url, const QByteArray& corpo, const QByteArray& tipo,
                const QByteArray& autorizacao, bool basicComCredenciais);
    // Empty with `problema` filled when no token could be obtained.
    QByteArray token(ProblemaPix& problema);
    template <typename T>
    RespostaPix<T> resposta(const Http& http, std::optional<T> (*ler)(const QByteArray&));

    ConfiguracaoPix config_;
    QByteArray token_;
    std::chrono::steady_clock::time_point validadeToken_;
};

} // namespace kv::payments
