#pragma once
// F5 on the sale screen without its windows: the checks before the payment
// screen opens, and the amounts it opens with.

#include "sale/argumentos_pagamento.h"
#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "sale/estado_venda.h"
#include "sale/venda_em_curso.h"

#include <QString>
#include <QStringList>

namespace kv::sale {

inline const QString kTeleEntregaSemCliente =
    QStringLiteral("Necessário selecionar um cliente para Venda com Tele Entrega");
inline const QString kTeleEntregaClienteIncompleto =
    QStringLiteral("Cliente selecionado não possui todas informações necessárias para tele-entrega");
inline const QString kFinalizacaoNaoAutorizada = QStringLiteral("Usuário não autorizado a efetuar a operação !");
inline const QString kAbaixoDoMinimo = QStringLiteral("Valor abaixo do mínimo, liberar venda ?");
inline const QString kVendaNaoRealizada = QStringLiteral("A venda não foi realizada !");
inline const QString kVendaVazia = QStringLiteral("Não foi selecionado produto para venda !");


struct ConfiguracaoFinalizacao {
    bool naoControlarMinimo = false;  // `path`.`KV_Nao_Controlar_Limite_vl_minimo`
    bool preVenda = false;            // the terminal works in pre-sale mode
};

ConfiguracaoFinalizacao le_configuracao_finalizacao(data::Connection& local);

enum class Desfecho {
    Nada,             // stopped; the operator was told why
    EscolherCliente,  // tele-delivery needs a complete customer first
    Pagamento,        // open the payment screen with `argumentos`
    Devolucoes,       // only returned goods: the returns window
};

struct DecisaoFinalizacao {
    Desfecho desfecho = Desfecho::Nada;
    sale::ArgumentosPagamento argumentos;
};

// The lines of the below-minimum question, as they stand under it.
QStringList linhas_abaixo_do_minimo(double valorOriginal, double minimo, double liquido);

class FinalizacaoVenda {
public:
    FinalizacaoVenda(data::Connection& shared, VendaEmCurso& venda, data::OperatorSession& operador,
                     platform::Alerts& alerts, const platform::Clock& clock, ConfiguracaoFinalizacao config)
        : shared_(shared), venda_(venda), operador_(operador), alerts_(alerts), clock_(clock), config_(config) {}

    // `textoCodigo` is the product code field's text (the identification
    // in pre-sale mode). Empty lines are purged and the service order of the
    // items is taken into `estado` on the way; in return-to-supplier mode
    // both return flags are cleared once the payment screen is due.
    DecisaoFinalizacao finaliza(EstadoVenda& estado, const QString& textoCodigo);

private:
    bool tele_entrega_pronta(EstadoVenda& estado);
    bool libera_abaixo_do_minimo();
    sale::ArgumentosPagamento argumentos(EstadoVenda& estado, const QString& textoCodigo);

    data::Connection& shared_;
    VendaEmCurso& venda_;
    data::OperatorSession& operador_;
    platform::Alerts& alerts_;
    const platform::Clock& clock_;
    ConfiguracaoFinalizacao config_;
};

} // namespace kv::sale
