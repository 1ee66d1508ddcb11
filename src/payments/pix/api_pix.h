#pragma once

// The PIX API of a payment service provider, as the charge and refund flows
// use it: immediate charges (cob) and refunds of a received PIX.

#include <QList>
#include <QString>

#include <optional>

namespace kv::payments {

// A failed call: the provider's problem (title, detail and its JSON as
// received) or, without an answer, the transport's own reason in the title.
struct ProblemaPix {
    int statusHttp = 0;  // 0 when no answer came
    QString titulo;
    QString detalhe;
    QString json;
};

struct DevedorPix {
    QString nome;
    QString cpf;   // digits; empty when cnpj is set
    QString cnpj;
};

struct PedidoCobranca {
    QString txid;
    QString chave;
    int expiracao = 0;  // seconds
    double valor = 0;
    std::optional<DevedorPix> devedor;
};

struct DevolucaoPix {
    QString id;
    QString rtrId;
    QString valor;
    QString status;  // EM_PROCESSAMENTO, DEVOLVIDO, NAO_REALIZADO
};

struct CobrancaPix {
    QString txid;
    QString status;  // ATIVA, CONCLUIDA, REMOVIDA_PELO_USUARIO_RECEBEDOR, REMOVIDA_PELO_PSP
    QString location;
    QString pixCopiaECola;
    QString valor;
    // Of the first PIX received on the charge, when there is one.
    QString e2e;
    QString horarioPagamento;
    QList<DevolucaoPix> devolucoes;
};

template <typename T>
struct RespostaPix {
    std::optional<T> valor;
    ProblemaPix problema;
    bool ok() const { return valor.has_value(); }
};

class ApiPix {
public:
    virtual ~ApiPix() = default;
    virtual RespostaPix<CobrancaPix> criar_cobranca(const PedidoCobranca& pedido) = 0;
    virtual RespostaPix<CobrancaPix> consultar_cobranca(const QString& txid) = 0;
    // The receiver removes an active charge.
    virtual RespostaPix<CobrancaPix> remover_cobranca(const QString& txid) = 0;
    virtual RespostaPix<DevolucaoPix> solicitar_devolucao(const QString& e2e, const QString& id, double valor,
                                                          const QString& descricao) = 0;
    virtual RespostaPix<DevolucaoPix> consultar_devolucao(const QString& e2e, const QString& id) = 0;
};

// StatusCobranca: 0 none, 1 active, 2 completed, 3 removed by the receiver, 4 removed by the PSP.
int codigo_status_cobranca(const QString& status);
// StatusDevolucao: 0 none, 1 in processing, 2 returned, 3 not done.
int codigo_status_devolucao(const QString& status);

} // namespace kv::payments
