#pragma once
// Sales the reliability cases close, put in a terminal's working tables as
// the sale and payment screens leave them.

#include "tests/closing/loja_de_teste.h"

namespace kv::test {

// The products and the open voucher the sales below need.
inline void prepara_loja_de_teste(data::Connection& shared, double estoque)
{
    for (int codigo : {10, 11, 12, 20})
        insertRow(shared, "produtos", {{"codigo", codigo}, {"descricao", "PRODUTO"}, {"qtde", estoque}});
    insertRow(shared, "cp", {{"documento", "5340000000992"}, {"tipo", 3}, {"baixado", false}, {"valor", 20}});
    insertRow(shared, "formas", {{"descricao", "CREDIARIO"}, {"evento", 1}, {"codigo_cliente", 0}});
    // The earlier sale whose item venda_completa returns.
    insertRow(shared, "cupom1", {{"numero", 77}, {"item", 1}, {"codigo", 20}, {"qtde", 1}});
}

// Values of the sale in progress that only the screens hold.
inline void valores_da_venda_completa(Loja& loja)
{
    loja.venda().Venda_Codigo_Cliente = "25";
    loja.venda().nomeCliente = "JOAO DA SILVA";
    loja.venda().terminal_codigo_servico = 900;
    loja.venda().terminal_descricao_servico = "SERVICO";
    loja.venda().terminal_valor_servico = 5;
    loja.totais(95, 105);
}

// Every kind of statement at once: goods with their stock, a serial number,
// a return to stock, the service charged, a voucher, an instalment and cash
// with change. Total 95,00; paid 105,00; change 10,00.
inline void venda_completa(Loja& loja)
{
    loja.vende(10, 2, 35);
    loja.vende(11, 1, 30, {{"serie", "SN-1"}});
    loja.vende(20, 1, 10,
               {{"devolucao", true}, {"tipo", 2}, {"destino", 0}, {"cupom", 77}, {"numero_do_item_para_devolucao", 1}});
    loja.paga("VALE", 5, 20, {{"numero", "5340000000992"}});
    loja.paga("CREDIARIO", 1, 45, {{"venc", Loja::agora().date().addDays(30)}});
    loja.paga("DINHEIRO", 0, 40, {{"saldo", 30}, {"abatertroco", true}, {"valortroco", 10}});
    valores_da_venda_completa(loja);
}

// Three products (1, 2 and 3 units at 10,00) paid in cash: 60,00.
inline void venda_simples(Loja& loja)
{
    loja.vende(10, 1, 10);
    loja.vende(11, 2, 10);
    loja.vende(12, 3, 10);
    loja.paga("DINHEIRO", 0, 60);
    loja.totais(60, 60);
}

} // namespace kv::test
