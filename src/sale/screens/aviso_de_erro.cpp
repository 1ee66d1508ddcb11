/*
 * Runs a step so that a data::DbError beeps and shows its message instead of propagating; other
 * exceptions pass through untouched.
 */
#include "sale/screens/aviso_de_erro.h"

#include "data/db_error.h"

namespace kv::sale {

bool com_aviso_de_erro(platform::Alerts& alerts, const std::function<void()>& passo)
{
    try {
        passo();
        return true;
    } catch (const data::DbError& erro) {
        alerts.beep();
        alerts.message(erro.message());
        return false;
    }
}

} // namespace kv::sale
