#include "cash/login_turno.h"

namespace kv::cash {

// Logs the entry, loads the terminal's open shift, then resumes or refuses an open shift, or asks
// to open one when none is open; the result says whether the operator may go on.
bool entrar_no_turno(Turnos& turnos, int atendente, platform::Alerts& alerts, const app::KvLog& log)
{
    log.gravar_log(QStringLiteral("ENTRADA NO KV."));
    turnos.carregar_turno_aberto();
    if (turnos.estado().turno_aberto) {
        // A failed resume of an open shift is taken to mean another operator opened it.
        if (turnos.abrir_turno(atendente))
            return true;
        const QString quem = turnos.nome_quem_abriu();
        alerts.beep();
        alerts.message(QStringLiteral("O terminal foi aberto por ") + quem);
        log.gravar_log(
            QStringLiteral("ACESSO DO USUÁRIO NÂO FOI POSSÍVEL. CAIXA COM TURNO ABERTO POR OUTRO USUÁRIO : ") + quem);
        return false;
    }
    alerts.beep();
    if (!alerts.ask(QStringLiteral("Caixa Fechado. Deseja realizar abertura ?!"))) {
        log.gravar_log(QStringLiteral("USUÁRIO NÃO CONFIRMOU ABERTURA DE NOVO TURNO."));
        return false;
    }
    return turnos.abrir_turno(atendente);
}

} // namespace kv::cash
