#pragma once
// The search windows over a scratch shop on each engine: a shop data folder,
// a terminal folder, scripted alerts and a stopped clock.

#include "platform/fake_clock.h"
#include "platform/host_identity.h"
#include "platform/local_data_folder_files.h"
#include "platform/scripted_alerts.h"
#include "sale/screens/contexto_busca.h"
#include "support/shop_tables_test.h"

#include <QApplication>
#include <QDir>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace kv::test {

class BuscaTest : public ShopTablesTest {
protected:
    void SetUp() override;

    void inserir(const QString& tabela, const QVariantMap& valores);
    // A product in stock, whatever else the case needs.
    void produto(int codigo, const QString& ref, const QString& descricao, QVariantMap extra = {});

    sale::ContextoBusca& contexto() { return *contexto_; }
    QString pastaDados() const { return QDir(dir().path()).filePath(QStringLiteral("dados")); }
    QString pasta_terminal() const { return QDir(dir().path()).filePath(QStringLiteral("terminal")); }

    platform::ScriptedAlerts alerts_;
    platform::FakeClock clock_{QDateTime(QDate(2026, 3, 10), QTime(14, 30))};
    platform::FixedHostIdentity host_{QStringLiteral("CAIXA01")};
    platform::LocalDataFolderFiles arquivos_{pastaDados()};
    std::optional<sale::ContextoBusca> contexto_;
};

// Lets `agir` work on the next modal window once it is on screen; for
// windows opened with exec().
void na_proxima_janela(std::function<void(QWidget*)> agir);

} // namespace kv::test
