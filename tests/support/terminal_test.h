#pragma once
// One counter of the shop: the terminal folder (the test's folder) with its
// working sale tables in local.db, the shop's data on either engine with its
// operator tables, a stopped clock, a fixed host, scripted alerts, the
// terminal's log, and an operator session whose password window answers from
// a script. Derived fixtures fill the shop, and open a shift where their
// cases need one.

#include "data/connection.h"
#include "log/kv_log.h"
#include "platform/fake_clock.h"
#include "platform/host_identity.h"
#include "platform/scripted_alerts.h"

#include "support/scripted_operators.h"
#include "support/shop_tables_test.h"

#include <QDateTime>

#include <optional>

namespace kv::test {

class TerminalTest : public ShopTablesTest {
protected:
    explicit TerminalTest(const QDateTime& now) : clock(now) {}

    void SetUp() override;

    // The operator types his password in the window and logs in.
    bool login(const QString& codenome, const QString& senha);

    // A further session on the same operators and password window, for a
    // terminal whose `configs` turn passwords off.
    data::OperatorSession new_session(bool pedirsenha) { return operators_->session(pedirsenha); }

    data::Connection& local() { return *local_; }
    // As the terminal starts again: local.db closed, then opened as it is.
    void reopen_local();
    data::OperatorSession& operador() { return *operador_; }
    data::ScriptedPasswordPrompt& prompt() { return operators_->prompt; }

    platform::FakeClock clock;
    platform::FixedHostIdentity host{QStringLiteral("CAIXA01"), QStringLiteral("192.168.0.21")};
    platform::ScriptedAlerts alerts;
    app::KvLog log{dir().path(), clock, host};

private:
    std::optional<data::Connection> local_;
    std::optional<ScriptedOperators> operators_;
    std::optional<data::OperatorSession> operador_;
};

} // namespace kv::test
