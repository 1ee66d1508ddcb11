#pragma once
// The sale screen's commands over the sale: finishing it (F5), clearing it,
// deleting a line, repeating the last identified sale, choosing the
// customer and switching tele-delivery. The screen routes the keys and
// shows the outcome; the windows go through JanelasDaVenda.

#include "log/kv_log.h"
#include "app/princ/configuracao_tela.h"
#include "app/princ/janelas_da_venda.h"
#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "sale/estado_venda.h"
#include "sale/venda_em_curso.h"

namespace kv::app {

inline const QString kPerguntaLimparVenda = QStringLiteral("Todos os ítens selecionados serão excluídos ?!");
inline const QString kPerguntaApagarItem = QStringLiteral("Apagar o ítem selecionado ?!");
inline const QString kItensNaoRepetidos = QStringLiteral("Ítens da venda repetida não encontrados no cadastro !");
inline const QString kSemBalanca = QStringLiteral("Nenhume modelo de balança de checkout selecionado !");
inline const QString kConsultaPrecoNaoHabilitada =
    QStringLiteral("Consulta de preço não habilitada para este modo de operação do módulo !");

struct ContextoComandos {
    data::Connection& shared;
    sale::VendaEmCurso& venda;
    sale::EstadoVenda& estado;
    data::OperatorSession& sessao;
    platform::Alerts& alerts;
    const platform::Clock& clock;
    KvLog& log;
    JanelasDaVenda& janelas;
    const ConfiguracaoTela& config;
    int turno = 0;       // the open shift, for the audit rows
    int consumidor = 0;  // the walk-in consumer's code
    QString pasta_temp;  // the terminal's "temp" folder, where a closing leaves its mark
};

class ComandosVenda {
public:
    explicit ComandosVenda(ContextoComandos ctx) : ctx_(ctx) {}

    // F5. `textoCodigo` is the product code field's text. True when the
    // sale was closed: the screen then starts the next one.
    bool finalizar(const QString& textoCodigo);
    // Ctrl+L: true when the operator confirmed and the sale was cleared.
    bool limpar_venda();
    // The pre-sale code read in the product code, F9 and F7/F8 (the search),
    // F4 (the conference): true when the sale on the screen went (parked or
    // conferred) and a new one starts. A record loaded with its payment
    // lines goes on to the payment screen at once.
    bool pre_venda_pelo_codigo(const QString& codigo, bool guardar);
    bool busca_pre_venda(bool orcamentos);
    bool conferencia();
    // Delete in the grid, on the `venda` row `linha`.
    void excluir_linha(qint64 linha);
    // F12 in the grid: the identification typed, else the sale's first one.
    void repetir_venda(const QString& textoCodigo);
    // F2: the customer named by the text, or the search window when it is
    // empty. True when a customer was chosen.
    bool escolher_cliente(const QString& texto);
    // Makes `codigo` the sale's customer; `aniversario`: with the birthday
    // notice of a customer chosen by the operator.
    void aplicar_cliente(int codigo, bool aniversario);
    void alternar_tele_entrega();
    // F3 in an item field: the weighing window (still to come), when the
    // terminal has a checkout scale.
    void balanca();
    // "Dados adicionais para finalização da venda" and "Venda de serviços".
    void dados_venda();
    void venda_servico();
    // The goods on the screen left the working tables elsewhere (written
    // off as losses): a fresh sale on the emptied list.
    void lista_baixada();
    // The customer's receivables; the footer's open balance read again after.
    void vencimentos_cliente();
    // "Realizar pagamento para o cliente": a payment on account of the
    // customer's open titles, offered their whole value.
    void pagar_cliente();

    VendaNaTela venda_na_tela() { return {ctx_.venda, ctx_.estado}; }

private:
    // A fresh sale: state, modes and item as at the start.
    void reiniciar();
    bool depois_da_pre_venda(PreVendaNaTela resultado);

    ContextoComandos ctx_;
};

} // namespace kv::app
