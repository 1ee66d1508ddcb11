/*
 * Adapts the closing transaction to the payment screen's hook: the returned lambda holds only
 * references and passes the shift, sale state and typed values through.
 */
#include "closing/pagamento_fechamento.h"

namespace kv::closing {

std::function<ResultadoFechamento(const ValoresPagamento&, bool duasVias)>
fechamento_da_venda(Fechamento& fechamento, const cash::TurnoEstado& turno, sale::EstadoVenda& venda,
                    const data::OperatorSession& operador)
{
    // The second argument, the two-copies flag, is unnamed and goes unused here.
    return [&fechamento, &turno, &venda, &operador](const ValoresPagamento& valores, bool) {
        const OperadoresVenda operadores{operador.vendedor(), operador.nome_vendedor(), operador.atendente(),
                                           operador.quemfez()};
        return fechamento.fechacupom(turno, venda, valores, operadores);
    };
}

} // namespace kv::closing
