#pragma once
// What the sale screen knows about the sale beyond its lines: the customer
// and the NFC-e recipient, identifiers, delivery, the service charged, a
// loaded pre-sale or service order and the return modes. The sale data
// windows fill it, the payment screen and the closing read it; clearing the
// sale resets it. The attendant and the salesperson are the operator
// session's.

#include <QDate>
#include <QString>
#include <QTime>

#include <array>

namespace kv::sale {

// TCadastro_cliente: the NFC-e recipient.
struct CadastroCliente {
    int codigo = 0;  // 0 for a recipient typed without a record
    QString cnpj;
    QString ie;
    QString im;
    QString nome;
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    QString cep;
    QString cidade;
    QString uf;
    QString fone;
    QString email;
    int id_cidade = 0;
};

struct EstadoVenda {
    QString Venda_Codigo_Cliente;  // empty: the walk-in consumer
    QString nomeCliente;           // the name shown on the sale screen
    CadastroCliente terminal_NFe_Destinatario;
    int terminal_cliente_finalizar = 0;
    QString ECF_CPF_CNPJ_Cliente;
    double valorVencimentos = 0;  // edtvlcr: the customer's open receivables

    std::array<QString, 4> Venda_ID{};  // Venda_ID1..Venda_ID4

    bool Venda_Tele_entrega = false;
    QString enderecoentrega;
    QString bairroentrega;
    QString cidadeentrega;
    QString obsentrega;
    double Venda_valor_frete = 0;
    QDate Venda_Produto_Dt_Entrega;
    QTime Venda_Produto_Hr_Entrega;

    int terminal_codigo_servico = 0;
    QString terminal_descricao_servico;
    double terminal_valor_servico = 0;
    QString Venda_Produto_complementos;

    // A pre-sale loaded into the sale.
    int Venda_Prevenda_Carregada_Numero = 0;
    bool tem_pre_venda = false;
    bool pre_venda_formas = false;
    bool pre_venda_Conferida = false;
    int Codigo_conferente = 0;
    QDate data_conferencia;
    QTime hora_conferencia;
    QDate data_pre_venda;
    QTime hora_pre_venda;

    int numero_os_carregada = -1;
    std::array<int, 15> nro_os{};  // nro_os1..nro_os15

    bool Venda_Produto_Devolucao = false;
    bool devolucao_fornecedor = false;
    int numero_compra_devolvida = 0;
    bool compra_estorna_financeiro = false;

    double Valor_CP = 0;  // payable titles paid with a voucher in this sale
    int numero_ultimo_cupom_emitido = 0;

    // The customer code, 0 for the walk-in consumer.
    int codigo_cliente() const { return Venda_Codigo_Cliente.trimmed().toInt(); }
};

} // namespace kv::sale
