#pragma once
// The terminal fixture with the tables item entry reads, a supervisor who
// authorises anything the password window asks for, and the sale in course.

#include "sale/entrada_de_item.h"
#include "sale/venda_em_curso.h"

#include "support/terminal_test.h"

#include <memory>
#include <optional>

namespace kv::test {

class SaleTest : public TerminalTest {
protected:
    using EntradaDeItemPtr = std::unique_ptr<sale::EntradaDeItem>;

    static QDateTime agora() { return {QDate(2026, 3, 10), QTime(14, 30)}; }

    SaleTest() : TerminalTest(agora()) {}

    void SetUp() override
    {
        TerminalTest::SetUp();
        create_shop_tables({"produtos", "ofertas", "cliente", "cr", "cp", "sistema"});
        // A supervisor who may authorise anything the window asks for.
        insertRow(db(), "funcion", {{"codigo", 9}, {"nome", "SUPERVISOR"}, {"codenome", "sup"}, {"senha", "1"}});
        for (int acesso : {223, 227, 236, 252})
            insertRow(db(), "acessos", {{"codigo", 9}, {"acesso", acesso}});
        venda_.emplace(local(), operador(), alerts, clock);
    }

    // A product sold at `venda`, with whatever else the case needs.
    void add_produto(int codigo, const QString& ref, double venda, QVariantMap extra = {})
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
        return std::make_unique<sale::EntradaDeItem>(db(), *venda_, operador(), alerts, clock, std::move(config));
    }

    // The password window: the supervisor types his password, or Esc.
    void supervisor_autoriza() { prompt().digita("sup", "1"); }
    void ninguem_autoriza() { prompt().cancela(); }

    sale::VendaEmCurso& venda() { return *venda_; }
    sale::ItemVenda& item() { return venda_->item(); }
    int linhas() { return local().scalar("select count(*) from venda").toInt(); }

    std::optional<sale::VendaEmCurso> venda_;
};

} // namespace kv::test
