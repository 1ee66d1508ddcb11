#pragma once
// A terminal's local.db whose `path` row points at the simulated lookup
// service, with the alerts and the window library the screens need.

#include "data/connection.h"
#include "platform/scripted_alerts.h"
#include "support/ensure_application.h"
#include "support/shop_tables_test.h"
#include "tests/remote/simulador_fixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace kv::remote::test {

class TerminalConsultasTest : public SimuladorConsultasTest {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    void SetUp() override
    {
        SimuladorConsultasTest::SetUp();
        data::SqliteOptions opcoes;
        opcoes.mustExist = false;
        local.emplace(data::Connection::open_sqlite(pasta.filePath(QStringLiteral("local.db")), opcoes));
        kv::test::create_tables(*local, {"path"});
        local->exec(QStringLiteral("insert into path (host_dez_ws,KV_porta_consulta_empresa,KV_porta_consulta_cep) "
                                   "values (?,?,?)"),
                    {config.host, config.porta_empresa, config.porta_cep});
    }

    // Acts on the window named `nome` once the next call opens it.
    static void na_janela(const QString& nome, std::function<void(QWidget*)> agir, int tentativas = 400)
    {
        QTimer::singleShot(5, [nome, agir, tentativas] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == nome)
                agir(modal);
            else if (tentativas > 0)
                na_janela(nome, agir, tentativas - 1);
        });
    }

    QTemporaryDir pasta;
    std::optional<data::Connection> local;
    platform::ScriptedAlerts alerts;
};

} // namespace kv::remote::test
