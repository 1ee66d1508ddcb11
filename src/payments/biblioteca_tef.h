#pragma once
// The card client library loaded at run time from `path`.`paygo_biblioteca`
// and driven through its C interface: each datum it asks for becomes one of
// the terminal's callbacks, its answers go back to it, and its results fill
// the responses. Every call to the library is written to the log through
// the callbacks, never a typed answer, a password or card data.

#include "payments/card_tef_api.h"
#include "payments/interface_c_tef.h"

#include <memory>
#include <utility>

namespace kv::payments {

class BibliotecaTef final : public CardTefApi {
public:
    BibliotecaTef();
    ~BibliotecaTef() override;

    bool inicializar(const ConfiguracaoTef& configuracao, CallbacksTef& callbacks) override;
    bool inicializado() const override { return inicializado_; }
    QString motivo() const override { return motivo_; }
    void finalizar() override;

    std::optional<RespostaTef> pagar(const PedidoPagamentoTef& pedido, CallbacksTef& callbacks) override;
    bool cancelar(const PedidoCancelamentoTef& pedido, CallbacksTef& callbacks) override;
    bool administrativo(CallbacksTef& callbacks) override;
    std::vector<RespostaTef> respostas() const override { return respostas_; }
    void confirmar(const RespostaTef& resposta, bool confirmar) override;

    // Where the library keeps the codes that name a transaction.
    struct CodigosTransacao {
        PwWord requisicao, referencia_local, referencia_externa, estabelecimento, rede;
    };

private:
    struct Funcoes;
    using Parametros = std::vector<std::pair<PwWord, QString>>;

    bool carregar(const QString& caminho);
    std::optional<RespostaTef> executar(PwByte operacao, const QString& cabecalho, const Parametros& parametros,
                                        CallbacksTef& callbacks);
    // False when the operator cancelled or the pin pad failed.
    bool capturar(PW_GetData* itens, int quantos, CallbacksTef& callbacks);
    bool capturar_item(const PW_GetData& item, int indice, CallbacksTef& callbacks);
    bool passo_pinpad(const PW_GetData& item, int indice, CallbacksTef& callbacks);
    RespostaTef transacao(const CodigosTransacao& codigos);
    void resolver_pendente(CallbacksTef& callbacks);
    void desfazer_interrompida();
    RespostaTef ler_resposta(const QString& cabecalho, bool sucesso);
    bool adicionar(PwWord info, const QString& valor, bool sigiloso = false);
    QString resultado(PwWord info);
    void registrar(const QString& linha);

    std::unique_ptr<Funcoes> f_;
    void* biblioteca_ = nullptr;
    CallbacksTef* log_ = nullptr;
    ConfiguracaoTef configuracao_;
    bool inicializado_ = false;
    QString motivo_;
    std::vector<RespostaTef> respostas_;
};

} // namespace kv::payments
