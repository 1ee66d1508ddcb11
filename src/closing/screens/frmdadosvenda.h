#pragma once
// "Dados adicionais para finalização da venda": the customer and NFC-e
// recipient, the sale's identifiers, the delivery address, the salesperson
// and the service charged with the sale.

#include "closing/screens/contexto_dados.h"
#include "closing/screens/janela_dados.h"
#include "closing/dados_venda.h"

class QLabel;
class QLineEdit;

namespace kv::closing {

class Tfrmdadosvenda : public JanelaDados {
    Q_OBJECT
public:
    // True when the sale took the data and has its customer; "ESC - Voltar"
    // leaves the sale as it was.
    static bool editar(QWidget* parent, ContextoDados& ctx, sale::EstadoVenda& venda);

    Tfrmdadosvenda(ContextoDados& ctx, sale::EstadoVenda& venda, QWidget* parent = nullptr);

    void btbuscacliClick();       // "..." of the customer
    void btcarregarClick();       // "F7 - Carregar do cadastro"
    void btconsultacepClick();    // "F10 - Consultar endereço"
    void btlimparClick();         // "&Limpar dados do cliente"
    void btbuscaservicoClick();   // "..." of the service

public slots:
    // "ENTER - OK".
    void accept() override;

private:
    void cliente_enter();
    void servico_enter();
    void vendedor_enter();
    void mostrar_cliente(const ClienteDados& cliente);
    void mostrar_servico(const std::optional<ServicoVenda>& servico);
    void mostrar_vendedor(int codigo, const QString& nome);
    DadosVenda dados() const;

    ContextoDados& ctx_;
    sale::EstadoVenda& venda_;
    QLineEdit* edtcodigocli;
    QLineEdit* edtnome;
    QLineEdit* edtcnpj;
    QLineEdit* edtie;
    QLineEdit* edtendereco;
    QLineEdit* edtnumero;
    QLineEdit* edtcomplemento;
    QLineEdit* edtbairro;
    QLineEdit* edtcep;
    QLineEdit* edtcidade;
    QLineEdit* edtuf;
    QLineEdit* edtfone;
    QLineEdit* edtemail;
    std::array<QLineEdit*, 4> edtid;
    std::array<QLabel*, 4> lbid;
    QLineEdit* edtenderecoentrega;
    QLineEdit* edtbairroentrega;
    QLineEdit* edtcidadeentrega;
    QLineEdit* edtobsentrega;
    QLineEdit* edtvendedor;
    QLabel* lbnomevendedor;
    QLineEdit* edtservico;
    QLineEdit* edtdescservico;
    QLineEdit* edtvlservico;
};

} // namespace kv::closing
