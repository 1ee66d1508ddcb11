/*
 * SetUp builds the tables and rows that every account test starts from, after the base customers
 * setup. lancar writes one ficha row with its gross and net columns filled and returns the row's
 * id. venda_convenio calls lancar for a one-can debit of sale 77. filtro gives the usual listing
 * of open rows up to 2026-03-10. ctx builds the ContextoConta on first use from the fixture's
 * database, operator, alerts, clock, host and data-folder files.
 */
#pragma once
// A shop with agreement accounts on either engine: customer 2 bought two
// items of 50,00 on his account and paid 30,00; the files of the data folder
// sit in the test's folder.

#include "customers/contexto_conta.h"
#include "customers/filtro_convenio.h"
#include "platform/local_data_folder_files.h"

#include "tests/customers/customers_fixture.h"

#include <QDir>

namespace kv::test {

class ContaConvenioTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // Shop tables beyond the customer ones, which the account operations read and write.
        create_shop_tables({"ficha", "devolve", "perdas", "garantia", "caixa", "cupom", "cupom1", "cupom3", "prod1"});
        insertRow(db(), "sistema", {{"fantasia", "LOJA DEMO"}, {"movimento", 900.0}});
        add_cliente(2, "JOAO DA SILVA");
        add_cliente(3, "MARIA", {{"limite", 100.0}, {"limitar", true}});
        add_produto(10, "CAN", 50, {{"qtde", 5.0}, {"un", "UN"}, {"marca", "ACME"}, {"custo", 20.0}});
        // The header of sale 77 for customer 2 with seller 4. Rows made by venda_convenio point at
        // it through venda, and a return looks it up, since a row pointing at sale 78 is refused.
        insertRow(db(), "cupom", {{"numero", 77}, {"codigo", 2}, {"data", QDate(2026, 3, 1)}, {"vendedor", 4},
                                  {"total", 100.0}, {"movimento", 500.0}});
        venda_convenio(QDate(2026, 3, 1));
        venda_convenio(QDate(2026, 3, 1));
        lancar(2, QDate(2026, 3, 2), "PAGAMENTO PARCIAL DINHEIRO", 0, 30, 4, {{"movimento", 500.0}});
        // The data folder has to exist before an operation writes its log files into it.
        ASSERT_TRUE(QDir().mkpath(pasta_dados()));
        // Who may do anything the account asks for.
        for (int acesso : {175, 5000, 5001, 5002, 5003})
            insertRow(db(), "acessos", {{"codigo", 9}, {"acesso", acesso}});
    }

    // A debit row of sale 77 (one can of 50,00), as the sale closing writes it.
    qint64 venda_convenio(const QDate& data, double desconto = 0)
    {
        // The net debit is the price less the percent discount, so a discount of 10 gives 50 × 0.9
        // = 45.
        return lancar(2, data, "PRODUTO CAN", 50, 0, 0,
                      {{"qtde", 1.0}, {"produto", 10}, {"ref", "CAN"}, {"venda", 77}, {"movimento", 500.0},
                       {"desconto", desconto}, {"debito_liquido", 50 * (1 - desconto / 100)}, {"documento", "77"}});
    }

    qint64 lancar(int cliente, const QDate& data, const QString& descricao, double debito, double credito,
                  QVariant tipo, QVariantMap extra = {})
    {
        extra.insert("codigo", cliente);
        extra.insert("data", data);
        extra.insert("descricao", descricao);
        extra.insert("debito", debito);
        extra.insert("credito", credito);
        // The net debit defaults to the gross debit unless the caller gave one. The net credit is
        // always set to the gross credit, replacing any value in extra.
        if (!extra.contains("debito_liquido"))
            extra.insert("debito_liquido", debito);
        extra.insert("credito_liquido", credito);
        extra.insert("tipo_lancamento", tipo);
        // Each row starts open, even when extra asks otherwise, so a test that needs a settled row
        // updates it afterwards.
        extra.insert("baixado", false);
        insertRow(db(), "ficha", extra);
        // The highest ID_Lcto is taken as the id of the row just inserted.
        return db().scalar("select max(ID_Lcto) from ficha").toLongLong();
    }

    static customers::FiltroConvenio filtro(int cliente = 2,
                                            customers::SituacaoConta situacao = customers::SituacaoConta::EmAberto)
    {
        // The start date lies far in the past, so every row up to the end date is included. The
        // fourth member is left empty.
        return {QDate(1800, 1, 1), QDate(2026, 3, 10), situacao, {}, cliente};
    }

    customers::ContextoConta& ctx()
    {
        // Built once, on first use after SetUp. Every later call in the same test shares this one
        // context.
        if (!ctx_)
            ctx_.emplace(customers::ContextoConta{db(), operador(), alerts, clock, host, arquivos_});
        return *ctx_;
    }

    QString pasta_dados() const { return dir().filePath("dados"); }

    // Data-folder files rooted at the same path that pasta_dados returns.
    platform::LocalDataFolderFiles arquivos_{dir().filePath("dados")};
    std::optional<customers::ContextoConta> ctx_;
};

} // namespace kv::test
