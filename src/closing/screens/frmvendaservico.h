#pragma once
// "Venda de serviços": services added to the sale in progress one after the
// other, each as a line of its own.

#include "closing/screens/contexto_dados.h"
#include "closing/screens/janela_dados.h"

class QLabel;
class QLineEdit;

namespace kv::closing {

class Tfrmvendaservico : public JanelaDados {
    Q_OBJECT
public:
    static void vender(QWidget* parent, ContextoDados& ctx);

    explicit Tfrmvendaservico(ContextoDados& ctx, QWidget* parent = nullptr);

    void btbuscaservicoClick();
    void btbuscafuncClick();

public slots:
    // "ENTER - OK": the line is added and the window stays open for the next.
    void accept() override;

private:
    void servico_enter();
    void funcionario_enter();
    void mostrar_servico(int codigo, const QString& descricao, double valor);
    void mostrar_funcionario(const std::optional<data::Funcionario>& funcionario);

    ContextoDados& ctx_;
    QLineEdit* edtservico;
    QLineEdit* edtdescricao;
    QLineEdit* edtvalor;
    QLineEdit* edtfuncionario;
    QLabel* lbnomefuncionario;
    QString funcionarioMostrado_;  // the code whose name is shown
};

} // namespace kv::closing
