#pragma once
// Every window the sale screen opens, behind one interface: the program
// opens the real windows, tests answer from a script.

#include "sale/argumentos_pagamento.h"
#include "customers/aviso_aniversario.h"
#include "sale/estado_venda.h"
#include "sale/item_venda.h"
#include "sale/product_lookup.h"
#include "sale/venda_em_curso.h"

#include <QString>

#include <optional>

class QWidget;

namespace kv::app {

// The sale on the screen, for the windows that work on it: its lines and
// the state beyond them.
// What the utilities menu left behind.
enum class DesfechoUtilitarios {
    Nada,
    TurnoEncerrado, // the shift was closed there: the program ends
    ListaBaixada,   // the goods on the screen were written off: the sale starts again
};

struct VendaNaTela {
    sale::VendaEmCurso& venda;
    sale::EstadoVenda& estado;
};

// What a pre-sale or quote window did to the sale on the screen.
enum class PreVendaNaTela {
    Nada,
    Guardada,            // the sale was parked: the screen starts a new one
    Carregada,           // a record is now the sale on the screen
    CarregadaComFormas,  // ...with its payment lines: the payment screen opens at once
};

class JanelasDaVenda {
public:
    virtual ~JanelasDaVenda() = default;

    // The window the others open over.
    virtual void vincular(QWidget* tela) = 0;

    // "Pesquisa de produtos" on `filtro` (all products when empty),
    // positioned on `produto_atual`; nothing when the operator goes back.
    virtual std::optional<sale::ProdutoCadastro> busca_produto(const std::optional<sale::FiltroProdutos>& filtro,
                                                              int produto_atual) = 0;
    // "Tabela de Similaridade" of the similarity code.
    virtual std::optional<sale::ProdutoCadastro> similares(const QString& similar, int produto_atual) = 0;
    // "Pesquisa no Cadastro de Clientes", positioned on the current customer.
    virtual std::optional<int> busca_cliente(int clienteAtual) = 0;
    // "Atenção Aniversário Próximo".
    virtual void aniversario(const customers::AvisoAniversario& aviso) = 0;
    // "Fechamento de venda": true when the sale was closed.
    virtual bool pagamento(VendaNaTela venda, const sale::ArgumentosPagamento& argumentos) = 0;
    // "Dados adicionais para finalização da venda" (F6).
    virtual void dados_venda(VendaNaTela venda) = 0;
    // "Venda de serviços": the lines it adds go into the sale.
    virtual void venda_servico(VendaNaTela venda) = 0;
    // "Consulta de preço" of price-query mode: true when the operator sells
    // the item shown.
    virtual bool consulta_preco(const sale::ItemVenda& item) = 0;
    // A pre-sale code ("52...") read in the product code: with `guardar`
    // the sale is parked under it, otherwise the record of the code loads.
    virtual PreVendaNaTela pre_venda_pelo_codigo(VendaNaTela venda, const QString& codigo, bool guardar) = 0;
    // "Pesquisa em PRÉ VOZORI" on the open pre-sales (F9) or the open quotes
    // (F7): the record chosen is loaded.
    virtual PreVendaNaTela busca_pre_venda(VendaNaTela venda, bool orcamentos) = 0;
    // "Conferência de pré venda" (F4): true when a conference was approved
    // (the goods rung up for it were cleared).
    virtual bool conferencia(VendaNaTela venda) = 0;
    // "Suprimento": supplies, withdrawals and expenses of the open shift.
    virtual void movimentos_caixa() = 0;
    // "Utilitários diversos"; its receipts open the payment screen over the
    // sale on the screen.
    virtual DesfechoUtilitarios utilitarios(VendaNaTela venda) = 0;
    // "Recebimento não fiscal" of the sale's customer, whose open balance
    // the footer shows ("Acessar os vencimentos do cliente selecionado").
    virtual void vencimentos_cliente(VendaNaTela venda) = 0;
    // After each sale: whether NFC-e issued in contingency in the last days
    // still wait for the tax authority (the sale screen then shows its
    // warning panel).
    virtual bool nfce_em_contingencia() = 0;
    // A click on that panel: sends them and treats the other pending rows.
    virtual void processar_nfce_pendentes() = 0;
};

} // namespace kv::app
