#pragma once
// What the sale screen hands to the payment screen: the operation it opens
// for and the amounts it opens with.

#include <QDate>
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

// What a closing that is not a sale pays (kinds 1 to 3 and 5 to 9).
struct AlvoOperacao {
    // Kinds 1 and 2: the customer whose agreement account is paid
    // (terminal_cliente_convenio) and the date its payment rows carry
    // (Data_LCTO_Quitacao_Convenio; today when null).
    int cliente_convenio = 0;
    QDate data_lancamento_convenio;
    // Kind 1: the account's open rows of this period are settled
    // (filtro_para_fechar_convenio).
    QDate quitar_convenio_de;
    QDate quitar_convenio_ate;
    int numero_os = 0;  // kind 5: numero_os_selecionada
    qint64 titulo = 0;  // kinds 6, 7 and 9: the title's `nro`
    int cliente_titulos = 0;  // kind 8: whose open titles the payment spreads over
};

struct ArgumentosPagamento {
    int tipo_operacao = tipo_operacao::Venda;
    double valor_operacao = 0;
    double valor_desconto = 0;
    double valor_acrescimo = 0;
    double valor_devolucao = 0;
    double valor_minimo = 0;  // edtminimo: the sale's minimum total
    QString identificacao;    // pre-sale mode: the product code field's text
    QString chave_compra;     // return to supplier: the returned purchase's key
    AlvoOperacao alvo;
};

} // namespace kv::sale
