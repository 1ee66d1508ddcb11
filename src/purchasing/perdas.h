#pragma once
// "D - Lançar perdas": the goods listed on the sale screen are written off as
// losses instead of being sold.

#include "data/connection.h"
#include "data/operators/operator_session.h"

#include <QDateTime>

namespace kv::purchasing {

inline const QString kPerdasDeOs = QStringLiteral("Operação não permitida. Dados procedentes de OS !");
inline const QString kPerdasNaoAutorizado = QStringLiteral("Usuário não autorizado para a operacao !!");

enum class ResultadoPerdas {
    Lancadas,
    DadosDeOs,       // the list holds a loaded service order: kPerdasDeOs
    NaoAutorizado,   // access 213 refused: kPerdasNaoAutorizado
};

struct PerdasLancadas {
    ResultadoPerdas resultado = ResultadoPerdas::Lancadas;
    qint64 os = -1;    // the service order the list holds (-1 when none), for the sale screen
    int itens = 0;     // `perdas` rows written
};

// Every `venda` row of goods (`tipo` 0 or empty) lowers its product's stock
// and leaves a `perdas` row with the stock before and after, the operator who
// passed access 213 and today's date, all in one transaction of the shop's
// data; then the working list (`venda`, `venda1`) is emptied. A list from a
// service order, or a refused access, writes nothing.
PerdasLancadas lancar_perdas(data::Connection& loja, data::Connection& local, data::OperatorSession& sessao,
                             const QDateTime& agora);

}  // namespace kv::purchasing
