/*
 * Runs the service-sale window. The operator picks a service by code or search, may change its
 * value, and picks the employee who performs it. Each confirmation appends one service line to the
 * local sale, asks the sale screen to re-sum and clears the service fields for the next line.
 * Enter on the service field looks the code up in the shared database, or opens the search when
 * the field is empty. Enter on the employee field looks the code up, or confirms when it is the
 * code already shown. The window stays open after each line because accept never calls the base,
 * so only Esc closes it.
 */
#include "closing/screens/frmvendaservico.h"

#include "ui/campos_entrada.h"
#include "ui/guarda_erro_banco.h"
#include "closing/dados_venda.h"
#include "closing/linha_servico.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::closing {

// Shown when OK is pressed with no service code.
inline const QString kFaltaDadosServico = QStringLiteral("Falta dados para salvar o registro !");

Tfrmvendaservico::Tfrmvendaservico(ContextoDados& ctx, QWidget* parent)
    : JanelaDados(parent), ctx_(ctx), edtservico(app::campo_digitos("edtservico", this, 9)),
      edtdescricao(app::campo_texto("edtdescricao", this, 60)), edtvalor(app::campo_valor("edtvalor", this)),
      edtfuncionario(app::campo_digitos("edtfuncionario", this, 9)), lbnomefuncionario(new QLabel(this))
{
    setObjectName(QStringLiteral("frmvendaservico"));
    setWindowTitle(QStringLiteral("Venda de Serviço"));
    lbnomefuncionario->setObjectName(QStringLiteral("lbnomefuncionario"));
    auto* btbuscaservico = app::botao_tecla(QStringLiteral("..."), "btbuscaservico", this);
    auto* btbuscafunc = app::botao_tecla(QStringLiteral("..."), "btbuscafunc", this);
    connect(btbuscaservico, &QPushButton::clicked, this, &Tfrmvendaservico::btbuscaservicoClick);
    connect(btbuscafunc, &QPushButton::clicked, this, &Tfrmvendaservico::btbuscafuncClick);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Serviço"), app::lado_a_lado({edtservico, btbuscaservico}));
    campos->addRow(QStringLiteral("Descrição do serviço"), edtdescricao);
    campos->addRow(QStringLiteral("Valor R$"), edtvalor);
    auto* funcionario = app::lado_a_lado({edtfuncionario, btbuscafunc});
    funcionario->addWidget(lbnomefuncionario, 1);
    campos->addRow(QStringLiteral("Funcionário / Colaborador que executa o serviço"), funcionario);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - OK")).row);

    // Starts blank: a code of 0 shows as an empty field, so Enter there opens the search.
    mostrar_servico(0, {}, 0);
    edtservico->clear();
    // The session's salesperson is proposed as the executor; with no salesperson (code 0) the
    // employee field and funcionarioMostrado_ both stay empty.
    if (ctx_.sessao.vendedor() != 0)
        mostrar_funcionario(data::Funcionario{ctx_.sessao.vendedor(), ctx_.sessao.nome_vendedor()});
    // Enter on the description moves to the value and Enter on the value moves to the employee;
    // the service and employee fields take Enter themselves.
    ordem({edtservico, edtdescricao, edtvalor, edtfuncionario});
    aoEnter(edtservico, [this] { servico_enter(); });
    aoEnter(edtfuncionario, [this] { funcionario_enter(); });
    focar(edtservico);
}

void Tfrmvendaservico::mostrar_servico(int codigo, const QString& descricao, double valor)
{
    edtservico->setText(codigo > 0 ? QString::number(codigo) : QString());
    edtdescricao->setText(descricao.toUpper());
    app::mostrar_valor(edtvalor, valor);
}

void Tfrmvendaservico::mostrar_funcionario(const std::optional<data::Funcionario>& funcionario)
{
    edtfuncionario->setText(funcionario ? QString::number(funcionario->codigo) : QString());
    lbnomefuncionario->setText(funcionario ? funcionario->nome : QString());
    // Keeps the code just displayed so that a second Enter on it confirms instead of looking it up
    // again.
    funcionarioMostrado_ = edtfuncionario->text();
}

void Tfrmvendaservico::servico_enter()
{
    if (edtservico->text().isEmpty()) {
        btbuscaservicoClick();
        return;
    }
    // Looked up in the shared database; text that is not a number reads as code 0.
    const std::optional<ServicoVenda> servico = ler_servico(ctx_.shared, edtservico->text().toInt());
    if (!servico) {
        ctx_.alerts.message(kCadastroNaoEncontrado);
        // A code that is not found clears the service fields so that no stale description or value
        // remains.
        mostrar_servico(0, {}, 0);
        focar(edtservico);
        return;
    }
    mostrar_servico(servico->codigo, servico->descricao, servico->valor);
    // Focus goes to the value so the operator can change the price read from the register.
    focar(edtvalor);
}

void Tfrmvendaservico::btbuscaservicoClick()
{
    // With no search given by the terminal the button does nothing.
    const std::optional<int> codigo = ctx_.buscarServico ? ctx_.buscarServico(this) : std::nullopt;
    if (!codigo)
        return;
    edtservico->setText(QString::number(*codigo));
    // The chosen code goes through the same lookup as a typed one.
    servico_enter();
}

void Tfrmvendaservico::funcionario_enter()
{
    if (edtfuncionario->text().isEmpty()) {
        btbuscafuncClick();
        return;
    }
    // Enter on the employee shown goes on to "ENTER - OK".
    if (edtfuncionario->text() == funcionarioMostrado_) {
        accept();
        return;
    }
    // Example: "12" is shown and the operator types "15"; this Enter looks 15 up and shows its
    // name, and the next Enter on "15" calls accept.
    const int codigo = edtfuncionario->text().toInt();
    const std::optional<QString> nome = data::OperatorDirectory(ctx_.shared).nome(codigo);
    if (!nome) {
        ctx_.alerts.message(kCadastroNaoEncontrado);
        mostrar_funcionario(std::nullopt);
        focar(edtfuncionario);
        return;
    }
    mostrar_funcionario(data::Funcionario{codigo, *nome});
}

void Tfrmvendaservico::btbuscafuncClick()
{
    // The list starts on the code in the field, or on 0 when it is empty.
    const std::optional<data::Funcionario> escolhido =
        escolher_funcionario(this, ctx_, edtfuncionario->text().toInt());
    if (!escolhido)
        return;
    mostrar_funcionario(escolhido);
    focar(edtfuncionario);
}

void Tfrmvendaservico::accept()
{
    if (edtservico->text().isEmpty()) {
        ctx_.alerts.message(kFaltaDadosServico);
        focar(edtservico);
        return;
    }
    // The executor is read from the field and the label as they stand; an empty field gives code
    // 0.
    const data::Funcionario executor{edtfuncionario->text().toInt(), lbnomefuncionario->text()};
    // Returns false after showing the message when the database insert throws.
    const bool lancou = app::guarda_erro_banco(ctx_.alerts, QStringLiteral("Erro ao lançar o serviço !"), [&] {
        // The session's attendant is recorded with each line, next to the executor.
        acrescentar_servico(ctx_.local, {edtservico->text().toInt(), edtdescricao->text(), app::valor_campo(edtvalor),
                                         {ctx_.sessao.atendente(), ctx_.sessao.nome_atendente()}, executor});
    });
    // On failure the fields are kept so that the operator can retry.
    if (!lancou)
        return;
    if (ctx_.somarVenda)
        ctx_.somarVenda();
    // Only the service fields are cleared; the employee carries over to the next line.
    mostrar_servico(0, {}, 0);
    focar(edtservico);
}

// Blocks until Esc; the lines have already been written by accept.
void Tfrmvendaservico::vender(QWidget* parent, ContextoDados& ctx)
{
    Tfrmvendaservico janela(ctx, parent);
    janela.exec();
}

} // namespace kv::closing
