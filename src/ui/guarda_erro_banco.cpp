#include "ui/guarda_erro_banco.h"

#include "data/db_error.h"

namespace kv::app {

bool guarda_erro_banco(platform::Alerts& alerts, const std::function<void()>& passo)
{
    return guarda_erro_banco(alerts, QString(), passo);
}

bool guarda_erro_banco(platform::Alerts& alerts, const QString& titulo, const std::function<void()>& passo)
{
    try {
        passo();
        return true;
    } catch (const data::DbError& erro) {
        alerts.beep();
        if (titulo.isEmpty())
            alerts.message(erro.message());
        else
            alerts.message_detail(titulo, erro.message());
        return false;
    }
}

} // namespace kv::app
