/*
 * Maps the status codes of tipo_movimento to the labels the register screens show. A code outside
 * the table gets the default label.
 */
#include "data/ledger/tipos_movimento.h"

namespace kv::data {

QString nome_tipo_movimento(int status)
{
    using namespace tipo_movimento;
    switch (status) {
    case Venda: return QStringLiteral("Voridu");
    case RecebimentoConta: return QStringLiteral("Recebimento de conta");
    case RecebimentoAvulso: return QStringLiteral("Recebimento avulso");
    case RecebimentoAntecipado: return QStringLiteral("Recebimento antecipado");
    case Suprimento: return QStringLiteral("SUPRIMENTO");
    case Troca: return QStringLiteral("TROCA");
    case RecebimentoConvenio: return QStringLiteral("Recebimento de Convenio");
    case AntecipacaoOS: return QStringLiteral("Antecipações de OS");
    case EncerramentoOS: return QStringLiteral("Encerramento de OS");
    case Troco: return QStringLiteral("Troco");
    case Sangria: return QStringLiteral("SANGRIA");
    case VendaPrazo: return QStringLiteral("Venda a prazo");
    case TeleEntrega: return QStringLiteral("TELE ENTREGA");
    case DevolucaoValor: return QStringLiteral("DEVOLUÇÃO DE VALOR");
    case Estorno: return QStringLiteral("ESTORNO/CANCELAMENTO");
    // Codes with no constant, such as 0, 8 or a negative number, end up here.
    default: return QStringLiteral("INDEFINIDO");
    }
}

} // namespace kv::data
