#pragma once
// The card TEF client as this terminal uses it: initialise, pay, cancel, the
// administrative menu, pending transactions and their confirmation. The
// client drives its dialogue through the callbacks it is handed, on the
// caller's thread, and returns when the operation is over. Implemented by
// the adapter over the client library and by the simulator.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kv::payments {

// What the interface is started with (terminal `path` and `sistema`).
struct ConfiguracaoTef {
    QString biblioteca;         // `path`.`paygo_biblioteca`: the client library
    QString pasta_log;          // <working folder>/TEF
    QString nome_estabelecimento;
    QString cnpj_estabelecimento;
    int modo_qrcode = 1;        // 1 automatic, 2 pin pad, 3 application, 4 not supported
    QString empresa;
    QString filial;
    QString terminal;
    QString endereco_servidor;
    QString operador;
    QString porta_pinpad;
    bool comprovante_reduzido = false;
};

struct PedidoPagamentoTef {
    QString identificador;  // nro_controle
    double valor = 0;
    int modalidade = 0;
    int tipo_cartao = 0;
    int financiamento = 0;
    QString documento_fiscal;  // additional parameter 40
    QString autorizador;       // additional parameter 53, when set
};

struct PedidoCancelamentoTef {
    QString nsu;
    QString autorizacao;
    QString rede;
    double valor = 0;
    QDateTime quando;
};

// One response of an operation.
struct RespostaTef {
    QString cabecalho;  // "CRT" payment, "CNC" cancellation, "ADM" administrative
    bool sucesso = false;
    QString texto_operador;
    QString nsu;
    QString rede;
    QString bandeira;      // standard brand name
    QString autorizacao;
    QDateTime quando;      // local time of the transaction
    QString valor_total;   // as the interface writes it
    double valor = 0;
    int parcelas = 0;
    int tipo_cartao = 0;   // 1 credit, 2 debit
    QString informacao_42; // payment type information
    QString numero_requisicao;
    QString codigo_finalizacao;
    QString estabelecimento_virtual; // with the codes above, names the transaction to confirm
    QString via_cliente;        // first copy
    QString via_estabelecimento; // second copy
    bool pede_confirmacao = false;
};

// Who a message is for.
enum class DestinoMensagem { Operador, Cliente, Todos };

// The kinds of answer a field asks for (the interface's input types).
struct PerguntaCampo {
    enum class Validacao { Nenhuma, SenhaGerente, SenhaLojista };
    QString pergunta;
    int tamanho_minimo = 0;
    int tamanho_maximo = 0;
    QString valor_inicial;
    bool mascarar = false;     // typed characters shown as "*"
    QString mascara;           // capture mask ("@.@@@,@@"...)
    int tipo_entrada = 0;      // 0 display only, 2 numeric, 3 letters, 4 letters and digits, else free text
    Validacao validacao = Validacao::Nenhuma;
};

// The nine callbacks the terminal answers while an operation runs.
class CallbacksTef {
public:
    virtual ~CallbacksTef() = default;
    // A transaction left pending: true confirms it, false reverses it.
    virtual bool transacao_pendente(const QString& texto, const RespostaTef& resposta) = 0;
    // Between steps: true asks the interface to cancel the operation.
    virtual bool aguardando_operacao(const QString& operacao) = 0;
    // tempo_exibicao in seconds; 0 keeps the text until the next.
    virtual void exibir_mensagem(const QString& texto, DestinoMensagem destino, int tempo_exibicao) = 0;
    // The option chosen, from 0; -1 when the operator cancelled.
    virtual int perguntar_menu(const QString& titulo, const QStringList& opcoes) = 0;
    // The answer; nothing when the operator cancelled.
    virtual std::optional<QString> perguntar_campo(const PerguntaCampo& pergunta) = 0;
    // An empty text hides the code.
    virtual void exibir_qrcode(const QString& texto) = 0;
    virtual void operacao_finalizada(const RespostaTef& resposta) = 0;
    virtual void transacao_finalizada(const RespostaTef& resposta) = 0;
    virtual void gravar_log(const QString& linha) = 0;
};

class CardTefApi {
public:
    virtual ~CardTefApi() = default;
    // Starts the client and resolves the transactions it left pending
    // through the callbacks. False leaves it uninitialised (see motivo()).
    virtual bool inicializar(const ConfiguracaoTef& configuracao, CallbacksTef& callbacks) = 0;
    virtual bool inicializado() const = 0;
    // Why the client is not initialised, for the operator.
    virtual QString motivo() const = 0;
    virtual void finalizar() = 0;

    // Each operation forgets the responses of the one before. Nothing when
    // the call itself failed (not initialised, client error).
    virtual std::optional<RespostaTef> pagar(const PedidoPagamentoTef& pedido, CallbacksTef& callbacks) = 0;
    virtual bool cancelar(const PedidoCancelamentoTef& pedido, CallbacksTef& callbacks) = 0;
    virtual bool administrativo(CallbacksTef& callbacks) = 0;
    // The responses of the last operation, in order.
    virtual std::vector<RespostaTef> respostas() const = 0;
    // Confirms (true) or reverses (false) an approved transaction that asked
    // for confirmation.
    virtual void confirmar(const RespostaTef& resposta, bool confirmar) = 0;
};

} // namespace kv::payments
