/*
 * Runs the operation and turns a thrown `DbError` into a beep and a detailed message under the
 * title. Any other exception still propagates.
 */
#include "closing/screens/erro_banco.h"

#include "data/db_error.h"

namespace kv::closing {

bool no_banco(platform::Alerts& alerts, const QString& titulo, const std::function<void()>& operacao)
{
    try {
        operacao();
        return true;
    } catch (const data::DbError& erro) {
        alerts.beep();
        alerts.messageDetail(titulo, erro.message());
        return false;
    }
}

} // namespace kv::closing
