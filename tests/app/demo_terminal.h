/*
 * Gathers the demo shop, its data module, a fixed clock and host, scripted alerts and operators
 * and a log, and ambiente passes them with optional hooks into an AmbienteAtivacao.
 */
#pragma once
// A demo shop opened as terminal CAIXA01 sees it at 09:05:07 on 14 March
// 2025, with scripted alerts and password window.

#include "log/kv_log.h"
#include "app/startup/ativacao_terminal.h"
#include "data/data_module.h"
#include "platform/fake_clock.h"
#include "platform/host_identity.h"
#include "platform/scripted_alerts.h"
#include "support/scripted_operators.h"
#include "tests/app/app_fixture.h"

namespace kv::app::test {

class DemoTerminal {
public:
    explicit DemoTerminal(const std::function<void(const QString& raiz)>& montar = {})
        : shop(montar),
          dados(shop.terminal()),
          clock(QDateTime(QDate(2025, 3, 14), QTime(9, 5, 7))),
          host(QStringLiteral("CAIXA01"), QStringLiteral("10.0.0.7")),
          operadores(dados.shared(), alerts),
          log(dados.terminal_folder(), clock, host)
    {
    }

    AmbienteAtivacao ambiente(GanchosAtivacao ganchos = {})
    {
        return {dados, clock, host, alerts, operadores.prompt, log, std::move(ganchos)};
    }

    // Declaration order is construction order, and it matters here: dados is built on the shop's
    // terminal, operadores on the shared connection and alerts, and log on the terminal folder,
    // clock and host.
    DemoShop shop;
    data::DataModule dados;
    platform::FakeClock clock;
    platform::FixedHostIdentity host;
    platform::ScriptedAlerts alerts;
    kv::test::ScriptedOperators operadores;
    KvLog log;
};

} // namespace kv::app::test
