/*
 * Runs a step and turns any exception it throws into a beep and an alert; returns true when the
 * step finished and false when it threw.
 */
#include "ui/guarda_erro_banco.h"

#include "data/db_error.h"

#include <exception>

namespace kv::app {

namespace {

void mostrar(platform::Alerts& alerts, const QString& titulo, const QString& detalhe)
{
    alerts.beep();
    // Without a title, the detail is shown as a plain message.
    if (titulo.isEmpty())
        alerts.message(detalhe);
    else
        alerts.message_detail(titulo, detalhe);
}

} // namespace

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
        mostrar(alerts, titulo, erro.message());
    } catch (const std::exception& erro) {
        // Exceptions other than DbError show kErroInesperado as the title and the exception text
        // as the detail, ignoring the caller's title.
        mostrar(alerts, kErroInesperado, QString::fromUtf8(erro.what()));
    } catch (...) {
        mostrar(alerts, QString(), kErroInesperado);
    }
    return false;
}

} // namespace kv::app
