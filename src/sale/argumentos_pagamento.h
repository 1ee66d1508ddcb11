#pragma once
// What the sale screen hands to the payment screen: the operation it opens
// for and the amounts it opens with.

#include <QString>

namespace kv::sale {

// `tipo_operacao` of the payment screen.
namespace tipo_operacao {
inline constexpr int Venda = 0;
inline constexpr int PagamentoConvenio = 1;
inline constexpr int AbatimentoConvenio = 2;
inline constexpr int RecebimentoTitulos = 3;
inline constexpr int FechamentoOS = 4;
inline constexpr int AdiantamentoOS = 5;
inline constexpr int AbatimentoTitulo = 6;
inline constexpr int QuitacaoTitulo = 7;
inline constexpr int PagamentoPorConta = 8;
inline constexpr int QuitacaoTituloComRecibo = 9;
} // namespace tipo_operacao

struct ArgumentosPagamento {
    int tipo_operacao = tipo_operacao::Venda;
    double valor_operacao = 0;
    double valor_desconto = 0;
    double valor_acrescimo = 0;
    double valor_devolucao = 0;
    double valor_minimo = 0;  // edtminimo: the sale's minimum total
    QString identificacao;    // pre-sale mode: the product code field's text
    QString chave_compra;     // return to supplier: the returned purchase's key
};

} // namespace kv::sale
