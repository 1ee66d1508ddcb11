#pragma once
// The payment screen without its widgets: the amounts of the operation, the
// payment lines in `venda1`, change and the change voucher, instalments,
// discounts, the customer and salesperson of the operation, and the checks
// of F12 before the closing transaction runs. Every amount is compared in
// whole cents.

#include "closing/fechacupom.h"
#include "closing/forma_pagamento.h"
#include "closing/janelas_do_pagamento.h"
#include "closing/linhas_pagamento.h"
#include "closing/valores_pagamento.h"
#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "sale/estado_venda.h"

#include <QString>

#include <functional>
#include <optional>

namespace kv::closing {

inline const QString kValorIncorreto = QStringLiteral("O valor do pagamento está incorreto !");
inline const QString kFormaNaoApropriada =
    QStringLiteral("Forma de pagamento não apropriada para esse tipo de operação !");
inline const QString kClienteNaoDefinido = QStringLiteral("Cliente não definido para a operação !");
inline const QString kItemNaoEncontrado = QStringLiteral("O ítem solicitado não foi encontrado !");
inline const QString kValorInvalidoParcelamento = QStringLiteral("Valor inválido para parcelamento !!");
inline const QString kParcelasInvalidas = QStringLiteral("Quantidade de parcelas inválida !");
inline const QString kVencimentoInvalido = QStringLiteral("Vencimento inválido !");
inline const QString kSemVencimento = QStringLiteral("Este pagamento não é passivo de definir vencimento !");
inline const QString kClienteNaoEncontrado = QStringLiteral("O cliente solicitado não foi encontrado !");
inline const QString kSemDesconto = QStringLiteral("Operação não permite desconto !");
inline const QString kNaoAutorizado = QStringLiteral("Usuário não autorizado a realizar a operação !");
inline const QString kFaltaEstoque = QStringLiteral("Falta estoque para realizar a venda !");
inline const QString kDesejaProsseguir = QStringLiteral("Deseja prosseguir ?!");
inline const QString kDescontoComConvenio =
    QStringLiteral("Não é possível dar desconto no total em venda com forma de Pagamento do Convênio!");
inline const QString kVendaNaoAutorizada = QStringLiteral("Venda não autorizada !");
inline const QString kOperacaoNaoAutorizada = QStringLiteral("Operação não autorizada !");
inline const QString kFaltaPagamento = QStringLiteral("Falta pagamento para a venda !");
inline const QString kFalhaEletronica = QStringLiteral("Não foi possível finalizar a transação com TEF ou PIX !");
inline const QString kCancelarTefEfetuados = QStringLiteral("Existem Pagamentos TEF já efetuados! Deseja cancelar?");
inline const QString kCancelarPixEfetuados = QStringLiteral("Existem Pagamentos PIX já efetuados! Deseja cancelar?");
inline const QString kEletronicaIndisponivel =
    QStringLiteral("Pagamento com cartão ou PIX ainda não disponível neste terminal !");
inline const QString kTotalAPagarNegativo = QStringLiteral("O total a pagar não pode ser negativo !");
inline const QString kTituloVencimentoParcela = QStringLiteral("Vencimento de parcela");
inline const QString kTituloVencimentoVenda = QStringLiteral("Vencimento da venda");


// Caption of the screen by `tipo_operacao`.
QString titulo_operacao(int tipoOperacao);

// The terminal's `path` settings the screen follows.
struct ConfiguracaoPagamento {
    bool prevenda = false;               // KV_prevenda
    bool solicitarCliente = false;       // KV_Solicitar_Cliente
    bool solicitarVendedor = false;      // KV_Solicitar_Vendedor
    bool fecharAutomatico = false;       // KV_Fechar_Tela_de_Fim_Automatico
    bool senhaSemEstoque = false;        // KV_Senha_Vender_Sem_Estoque
    bool editarTaxaEncargos = false;     // KV_Editar_Taxa_Encargos
    QString formaTroco;                  // KV_formatroco
    QString formaTroca;                  // KV_formatroca
};
ConfiguracaoPagamento le_configuracao_pagamento(data::Connection& local);

// The screen's amount fields.
struct CamposPagamento {
    double edtvenda = 0;            // gross value
    double edtminimo = 0;
    double edtvldesconto_prod = 0;  // discounts on the items
    double edtvljuros = 0;          // surcharges and interest, each counted once
    double edtvldesconto = 0;       // every discount
    double edtvlserv = 0;
    double edtdesconto = 0;         // edtvldesconto as a percentage of the gross value
    double edtvlarredondamento = 0; // discount on the total beyond the item discounts
    double edtliquido = 0;          // gross less every discount
    double edtvltotal = 0;          // net + surcharges + service
    double edtpgto = 0;             // the next line's amount
    double edtpagamento = 0;        // sum of the lines
    double edtsaldo = 0;
    double edttroco = 0;
    double edtvlvale = 0;
    double edtdevolucoes = 0;
    QString edtformapgto;
    bool cbvale = false;            // "F8 - Processar troco como vale"
};

struct Pessoa {
    int codigo = 0;  // 0: the field is empty
    QString nome;
};

// The instalment panel `painel`.
struct PainelParcelas {
    bool visivel = false;
    double juro = 0;  // edtjuro, percent a month
    QString desdobra; // edtdesdobra, the plan code
    int qtde = 0;
    int periodo = 0;
    int partida = 0;
};

// Where the operator goes next.
enum class Proximo {
    Pagamento,    // edtpgto, selected
    Fim,          // F12 (or F11 with pre-sales) takes the focus
    FinalizarJa,  // the screen presses F12/F11 itself
    Parcelamento, // the instalment panel's plan code
    Partida,      // the panel's first-due field
    Total,        // edtvltotal, typed by the operator
    Cliente,
    Vendedor,
    Identificador,
    Nada,
};

enum class ResultadoFinal {
    Fechada,    // recorded by the closing transaction
    PreVenda,   // handed to the pre-sale store
    Recusada,   // the operator was told why; lines and totals kept
};

// What the pre-sale and quote stores take from the screen.
struct GuardaDoPagamento {
    QString id;                 // edtid, the pre-sale's identifier
    double arredondamento = 0;  // edtvlarredondamento
    double encargos = 0;        // edtvljuros
    bool comPagamentos = false; // lines were entered: they go with the record
};

// What the screen hands on and reaches outside itself for.
struct GanchosPagamento {
    // `fechacupom`: records the operation whole, empties the working tables
    // and logs it; a failure leaves them as they were and says why.
    std::function<ResultadoFechamento(const ValoresPagamento&, bool duasVias)> fechacupom;
    // F11 and F12 with pre-sales: stores the sale as a pre-sale; true when stored.
    std::function<bool(const GuardaDoPagamento&)> pre_venda;
    // F3: stores the sale as a quote; true when stored.
    std::function<bool(const GuardaDoPagamento&)> orcamento;
    // The card and PIX lines of the forms whose action the terminal charges
    // (`cobra_eletronica`) are charged by `pagamentos_eletronicos` before the
    // closing, with the sale's customer; true when every line is charged.
    // Lines of other electronic actions are refused as they are typed.
    std::function<bool(int evento)> cobra_eletronica;
    std::function<bool(int codigoCliente)> pagamentos_eletronicos;
    // Esc with card or PIX lines already charged: reverses them, telling the
    // operator the outcome; true when no charged line is left.
    std::function<bool()> estornar_eletronicos;
    // A card charged on a stand-alone machine: the operator types its data
    // and the line is appended; true when it was.
    std::function<bool(const QString& forma, double valor)> digitar_dados_cartao;
    // A receipt's proof on the receipt printer, once per yes of the operator.
    std::function<void(const QStringList& linhas)> imprimir_comprovante;
};

struct ServicosPagamento {
    data::Connection& local;
    data::Connection& shared;
    sale::EstadoVenda& venda;
    data::OperatorSession& operador;
    platform::Alerts& alerts;
    const platform::Clock& clock;
    JanelasDoPagamento& janelas;
};

class Pagamento {
public:
    Pagamento(ServicosPagamento servicos, ConfiguracaoPagamento configuracao, GanchosPagamento ganchos);

    // The first activation: totals from the caller, the return credit, the
    // customer and salesperson. Gives the field to focus.
    Proximo ativar(const sale::ArgumentosPagamento& argumentos);

    const CamposPagamento& campos() const { return campos_; }
    const PainelParcelas& painel() const { return painel_; }
    const ConfiguracaoPagamento& configuracao() const { return config_; }
    const Pessoa& cliente() const { return cliente_; }
    const Pessoa& vendedor() const { return vendedor_; }
    int tipoOperacao() const { return args_.tipo_operacao; }
    bool lancar_pre_venda() const { return lancarPreVenda_; }
    // Whether the terminal can store the operation as a pre-sale (F11) or
    // a quote (F3); the stores are hooks the caller may not have.
    bool guarda_pre_venda() const { return bool(ganchos_.pre_venda); }
    bool guarda_orcamento() const { return bool(ganchos_.orcamento); }
    // The typed total of the operations that take one (2, 5, 6, 7, 8).
    bool total_editavel() const;
    LinhasPagamento& linhas() { return linhas_; }
    platform::Alerts& alertas() { return s_.alerts; }
    // The monthly plans of the quick buttons, at most 15, in table order.
    std::vector<PlanoParcelamento> planos_rapidos();

    void set_valor_pagamento(double valor) { campos_.edtpgto = valor; }
    void set_identificador(const QString& id) { identificador_ = id; }
    // A letter typed on the amount: the form of that shortcut, if any.
    bool forma_por_atalho(QChar letra);
    // The form list; false when the operator chose none.
    bool escolher_forma();
    // Enter on the amount: the next payment line.
    Proximo lancar();
    // Leaving the typed total (operations that take one).
    Proximo sair_total(double total);
    // "F8 - Processar troco como vale".
    void set_vale(bool marcado);

    // Instalments: Enter on the plan code, then Enter on the first due date
    // for a plan by terms; a monthly plan applies at once.
    Proximo escolher_plano(const QString& codigo);
    void set_painel(int qtde, int partida, int periodo, double juro);
    Proximo desdobrar_parcelas();
    Proximo aplicar_plano(int codigo);
    void cancelar_painel();
    // A quick plan button: a real customer first, then the plan.
    Proximo plano_rapido(int codigo);

    // Double click on a line: a new due date for an instalment.
    void novo_vencimento(qint64 linha);

    Proximo cliente_digitado(const QString& codigo);
    Proximo vendedor_digitado(const QString& codigo);
    Proximo descontos();   // F5
    Proximo dados_venda(); // F2

    ResultadoFinal finalizar();  // F12
    ResultadoFinal pre_venda();  // F11
    ResultadoFinal orcamento();  // F3
    // Esc: the charged card and PIX lines are reversed first, on the
    // operator's word; false while any of them stays charged.
    bool desistir();

private:
    Proximo atualizar_saldo();
    GuardaDoPagamento guarda() const;
    void recalcular_total();
    Proximo depois_do_pagamento();
    Proximo lancar_linha(const FormaPagamento& forma, double valor);
    Proximo lancar_convenio(const FormaPagamento& forma, double valor);
    Proximo lancar_encargo(const FormaPagamento& forma, double valor);
    Proximo abrir_parcelamento();
    bool cliente_real();
    Pessoa consumidor();
    void cliente_para_venda();
    void mostrar_cliente(int codigo);
    bool verificar_estoque_venda();
    bool verificar_credito(const QString& recusa);
    // After a receipt was recorded: its proof, asked for copy by copy, and
    // the agreement receipt of an agreement payment.
    void depois_do_recebimento(const ResultadoFechamento& resultado, const std::vector<LinhaPagamento>& pagas);

    ServicosPagamento s_;
    ConfiguracaoPagamento config_;
    GanchosPagamento ganchos_;
    LinhasPagamento linhas_;
    sale::ArgumentosPagamento args_;
    CamposPagamento campos_;
    PainelParcelas painel_;
    Pessoa cliente_;
    Pessoa vendedor_;
    double valorParcelamento_ = 0;
    bool lancarPreVenda_ = false;
    bool junta_descontos_ = false;
    QString identificador_;
};

} // namespace kv::closing
