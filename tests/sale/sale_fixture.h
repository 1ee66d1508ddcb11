#pragma once
// A terminal folder with the sale tables and a shop database on either
// engine, an operator whose password window answers from a script, and a
// stopped clock.

#include "data/dialect.h"
#include "data/operators/operator_session.h"
#include "data/operators/scripted_password_prompt.h"
#include "platform/fake_clock.h"
#include "platform/scripted_alerts.h"
#include "sale/entrada_de_item.h"
#include "sale/venda_em_curso.h"
#include "tests/data/ledger/shop_tables.h"

#include <QVariantMap>

#include <optional>

namespace kv::test {

class SaleTest : public ShopTablesTest {
protected:
    using EntradaDeItemPtr = std::unique_ptr<sale::EntradaDeItem>;

    static QDateTime agora() { return {QDate(2026, 3, 10), QTime(14, 30)}; }

    void SetUp() override
    {
        ShopTablesTest::SetUp();
        if (IsSkipped())
            return;
        createShopTables({"produtos", "ofertas", "cliente", "cr", "cp", "funcion", "acessos", "sistema"});
        data::SqliteOptions options;
        options.mustExist = false;
        local_.emplace(data::Connection::openSqlite(dir().filePath("local.db"), options));
        createTables(*local_, {"venda", "venda1", "venda2", "path"});
        // A supervisor who may authorise anything the window asks for.
        insertRow(db(), "funcion", {{"codigo", 9}, {"nome", "SUPERVISOR"}, {"codenome", "sup"}, {"senha", "1"}});
        for (int acesso : {223, 227, 236, 252})
            insertRow(db(), "acessos", {{"codigo", 9}, {"acesso", acesso}});
        directory_.emplace(db());
        check_.emplace(*directory_, alerts_);
        prompt_.emplace(*check_);
        operador_.emplace(*directory_, *prompt_, true);
        venda_.emplace(*local_, *operador_, alerts_, clock_);
    }

    static void insertRow(data::Connection& db, const QString& table, const QVariantMap& values)
    {
        QStringList columns;
        for (const QString& column : values.keys())
            columns << db.dialect().quote(column);
        QStringList marks(values.size(), QStringLiteral("?"));
        db.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(u','), marks.join(u',')),
                values.values());
    }

    // A product sold at `venda`, with whatever else the case needs.
    void addProduto(int codigo, const QString& ref, double venda, QVariantMap extra = {})
    {
        extra.insert("codigo", codigo);
        extra.insert("ref", ref);
        extra.insert("venda", venda);
        if (!extra.contains("descricao"))
            extra.insert("descricao", QStringLiteral("PRODUTO ") + ref);
        insertRow(db(), "produtos", extra);
    }

    EntradaDeItemPtr entrada(sale::ConfiguracaoEntrada config)
    {
        return std::make_unique<sale::EntradaDeItem>(db(), *venda_, *operador_, alerts_, clock_, std::move(config));
    }

    // The password window: the supervisor types his password, or Esc.
    void supervisorAutoriza() { prompt_->digita("sup", "1"); }
    void ninguemAutoriza() { prompt_->cancela(); }

    data::Connection& local() { return *local_; }
    sale::VendaEmCurso& venda() { return *venda_; }
    sale::ItemVenda& item() { return venda_->item(); }
    int linhas() { return local_->scalar("select count(*) from venda").toInt(); }

    platform::ScriptedAlerts alerts_;
    platform::FakeClock clock_{agora()};
    std::optional<data::Connection> local_;
    std::optional<data::OperatorDirectory> directory_;
    std::optional<data::PasswordCheck> check_;
    std::optional<data::ScriptedPasswordPrompt> prompt_;
    std::optional<data::OperatorSession> operador_;
    std::optional<sale::VendaEmCurso> venda_;
};

} // namespace kv::test
