#pragma once
// What the sale data window reads and what its "ENTER - OK" leaves in the
// sale: the customer with its address and charged service, the services of
// the shop, the consumer's document and the NFC-e recipient.

#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "sale/estado_venda.h"

#include <QString>

#include <array>
#include <optional>

namespace kv::closing {

inline const QString kCadastroNaoEncontrado = QStringLiteral("O cadastro solicitado não foi encontrado !");
inline const QString kSelecioneCliente = QStringLiteral("Selecione um cliente ou crie o cadastro !");
inline const QString kCpfInvalido = QStringLiteral("CPF inválido !!!");

struct ServicoVenda {
    int codigo = 0;
    QString descricao;
    double valor = 0;
};

// A customer as the window shows it: its fiscal data in the recipient's
// fields (email is `email_nfe`) and the service charged to it, if any.
struct ClienteDados {
    sale::CadastroCliente cadastro;
    std::optional<ServicoVenda> servico;  // only when `servico_cobrar_taxa`
};

std::optional<ClienteDados> ler_cliente_dados(data::Connection& shared, int codigo);
std::optional<ServicoVenda> ler_servico(data::Connection& shared, int codigo);
// The city's code (`cidades`.`id`) for its name and state; 0 when unknown.
int codigo_cidade(data::Connection& shared, const QString& cidade, const QString& uf);

// The consumer's document on the NFC-e: none, a valid CPF (11 digits) or a
// valid CNPJ (14 characters); punctuation and blanks are ignored.
bool documento_consumidor_valido(const QString& texto);

// The delivery fields filled from the customer's address.
struct EnderecoEntrega {
    QString endereco;
    QString bairro;
    QString cidade;
    QString obs;
    bool operator==(const EnderecoEntrega&) const = default;
};
EnderecoEntrega entrega_do_cadastro(const sale::CadastroCliente& cliente);

// The window's fields at "ENTER - OK".
struct DadosVenda {
    int codigo_cliente = 0;  // 0: none typed
    sale::CadastroCliente cliente;  // the customer fields as typed
    std::array<QString, 4> ids{};
    EnderecoEntrega entrega;
    ServicoVenda servico;
    int vendedor = 0;  // 0: none typed
    QString nome_vendedor;
};

enum class ResultadoDados {
    Confirmado,       // the sale has its customer; the window closes
    SemCliente,       // kSelecioneCliente: the data taken stay, the window stays open
    ClienteInexistente,  // the typed code is no customer: nothing taken
    DocumentoInvalido,   // a walk-in recipient with a bad CPF/CNPJ: nothing taken
};

// Leaves identifiers, delivery, service, salesperson and the NFC-e recipient
// in the sale. A walk-in recipient (no code, a name and a document) keeps
// code 0; a customer's recipient is built from the window's fields.
ResultadoDados confirmar_dados_venda(data::Connection& shared, const DadosVenda& dados, sale::EstadoVenda& estado,
                                     data::OperatorSession& sessao);

} // namespace kv::closing
