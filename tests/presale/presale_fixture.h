#pragma once
// A shop with three products in stock, its movement counter at 1233, and a
// sale in progress on the terminal: 2 x 10,00 of product 10 and 1 x 30,00 of
// product 11 with 5,00 off, paid 40,00 in cash.

#include "core/check_digits.h"
#include "presale/pre_vendas.h"
#include "support/engines.h"
#include "support/terminal_test.h"

namespace kv::test {

class PresaleTest : public TerminalTest {
protected:
    PresaleTest() : TerminalTest(QDateTime(QDate(2026, 3, 14), QTime(10, 15, 30))) {}

    void SetUp() override
    {
        TerminalTest::SetUp();
        create_shop_tables({"sistema", "produtos", "prod1", "pre", "pre1", "pre2", "cliente"});
        db().exec("insert into sistema (codigo,movimento) values (1,1233)");
        db().exec("insert into cliente (codigo,nome) values (1,'CONSUMIDOR'),(5,'JOAO DA SILVA')");
        db().exec("insert into funcion (codigo,nome,codenome,senha) values (7,'ANA','ANA','a1')");
        db().exec("insert into produtos (codigo,descricao,qtde,apagado) values "
                  "(10,'ARROZ 5KG',20,false),(11,'FEIJAO 1KG',8,false),(12,'OLEO',5,false)");
        venda_de_exemplo(local());
    }

    static void item(data::Connection& local, int codigo, const QString& descricao, double qtde, double valor,
                     double desconto)
    {
        insertRow(local, "venda", {{"codigo", codigo}, {"descricao", descricao}, {"un", "UN"}, {"qtde", qtde},
                                   {"valor", valor}, {"bruto", qtde * valor}, {"desconto", desconto},
                                   {"liquido", qtde * valor - desconto}, {"tipo", 0}, {"devolucao", false}});
    }

    static void venda_de_exemplo(data::Connection& local)
    {
        item(local, 10, "ARROZ 5KG", 2, 10, 0);
        item(local, 11, "FEIJAO 1KG", 1, 30, 5);
        insertRow(local, "venda1", {{"forma", "DINHEIRO"}, {"valor", 40.0}, {"pgto", true}, {"venc", "2026-03-14"}});
    }

    static presale::VendaParaGuardar guardar(const QString& id = {}, bool pagamentos = true)
    {
        presale::VendaParaGuardar v;
        v.id = id;
        v.comPagamentos = pagamentos;
        v.totais.bruto = 50;
        v.totais.desconto = 5;
        v.totais.liquido = 45;
        v.totais.aPagar = 45;
        // The payment screen: 45,00 to pay, 40,00 paid.
        v.arredondamento = 5;
        return v;
    }

    presale::TerminalPreVenda terminal(bool reserva = false)
    {
        presale::ConfiguracaoPreVenda config;
        config.baixarEstoque = reserva;
        return {local(), db(), venda, operador(), clock, dir().path(), config};
    }

    // An employee's badge: "56", his code in 10 digits, the check digit.
    static QString cracha(int codigo)
    {
        return core::with_check_digit(QStringLiteral("56") + QString::number(codigo).rightJustified(10, '0'));
    }

    double estoque(int codigo) { return db().scalar("select qtde from produtos where codigo=?", {codigo}).toDouble(); }
    int linhas(data::Connection& c, const QString& sql) { return c.scalar("select count(*) from " + sql).toInt(); }

    sale::EstadoVenda venda;
};

} // namespace kv::test
