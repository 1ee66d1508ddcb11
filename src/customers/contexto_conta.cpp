/*
 * Gives every account check one way to refuse: beep, show the message, return false.
 */
#include "customers/contexto_conta.h"

namespace kv::customers {

bool recusa(ContextoConta& ctx, const QString& mensagem)
{
    ctx.alerts.beep();
    ctx.alerts.message(mensagem);
    return false;
}

} // namespace kv::customers
