/*
 * Shows a customer's register record read-only. `avisar` reads the record through `ficha_cliente`
 * and opens the window only for a customer marked `alerta`. The constructor lays out a form of
 * plain labels, a grid of the contacts and the note, which takes the spare height. `mostrar` runs
 * the window modally until it closes.
 */
#include "customers/screens/frmavisocli.h"

#include "ui/guarda_erro_banco.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::customers {

namespace {

// Trims each part, drops the blank ones and joins the rest. {"Rua A", " ", "12"} with ", " gives
// "Rua A, 12", and all-blank parts give an empty string.
QString juntos(const QStringList& partes, const QString& separador)
{
    QStringList preenchidas;
    for (const QString& parte : partes) {
        if (!parte.trimmed().isEmpty())
            preenchidas << parte.trimmed();
    }
    return preenchidas.join(separador);
}

// The grid is sized to one row per contact and four columns before it is filled. It cannot be
// edited and never takes keyboard focus.
QTableWidget* grade_de_contatos(const QList<ContatoCliente>& contatos, QWidget* parent)
{
    auto* grade = new QTableWidget(int(contatos.size()), 4, parent);
    grade->setObjectName(QStringLiteral("dbgridcontatos"));
    grade->setHorizontalHeaderLabels({QStringLiteral("Nome do contato"), QStringLiteral("Descrição"),
                                      QStringLiteral("Telefone"), QStringLiteral("Email")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setFocusPolicy(Qt::NoFocus);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < contatos.size(); ++i) {
        const ContatoCliente& contato = contatos[i];
        const QStringList valores = {contato.nome, contato.descricao, contato.telefone, contato.email};
        for (int coluna = 0; coluna < valores.size(); ++coluna)
            grade->setItem(i, coluna, new QTableWidgetItem(valores[coluna]));
    }
    return grade;
}

} // namespace

Tfrmavisocli::Tfrmavisocli(const FichaCliente& ficha, QWidget* parent) : KeyboardDialog(parent)
{
    setObjectName(QStringLiteral("frmavisocli"));
    setWindowTitle(QStringLiteral("A T E N Ç Ã O"));

    auto* dados = new QFormLayout;
    const auto linha = [this, dados](const QString& rotulo, const QString& valor, const char* name) {
        auto* campo = new QLabel(valor, this);
        campo->setObjectName(QLatin1String(name));
        // The values are plain text that cannot be selected or clicked.
        campo->setTextInteractionFlags(Qt::NoTextInteraction);
        dados->addRow(rotulo, campo);
    };
    linha(QStringLiteral("Código"), QString::number(ficha.codigo), "lbcodigo");
    linha(QStringLiteral("Nome"), ficha.nome, "lbnome");
    linha(QStringLiteral("Nome fantasia"), ficha.fantasia, "lbfantasia");
    linha(QStringLiteral("CPF/CNPJ"), juntos({ficha.cnpj, ficha.ie}, QStringLiteral(" - ")), "lbdocumentos");
    // The street, number and complement join with ", ", the city and state with "/", and those
    // groups with " - ", each step skipping blanks. "Rua A", "12", "", "Centro", "X", "SP", ""
    // gives "Rua A, 12 - Centro - X/SP".
    linha(QStringLiteral("Endereço"),
          juntos({juntos({ficha.endereco, ficha.numero, ficha.complemento}, QStringLiteral(", ")), ficha.bairro,
                  juntos({ficha.cidade, ficha.uf}, QStringLiteral("/")), ficha.cep},
                 QStringLiteral(" - ")),
          "lbendereco");
    linha(QStringLiteral("Telefone(s)"), ficha.fone, "lbfone");
    linha(QStringLiteral("E-mail"), ficha.email, "lbemail");
    linha(QStringLiteral("Contato"), ficha.contato, "lbcontato");

    auto* observacao = new QPlainTextEdit(ficha.observacao, this);
    observacao->setObjectName(QStringLiteral("memoobs"));
    observacao->setReadOnly(true);
    observacao->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dados);
    layout->addWidget(grade_de_contatos(ficha.contatos, this));
    // A stretch factor of 1 lets the note take the height left over by the form and the grid.
    layout->addWidget(observacao, 1);
    const KeyButtons botoes = make_key_buttons(QStringLiteral("ENTER - OK"));
    // The OK button is hidden, and the rest of the key-button row stays.
    botoes.ok->hide();
    layout->addLayout(botoes.row);
    resize(720, 560);
}

void Tfrmavisocli::mostrar(QWidget* parent, const FichaCliente& ficha)
{
    Tfrmavisocli janela(ficha, parent);
    janela.exec();
}

void Tfrmavisocli::avisar(QWidget* parent, ContextoClientes& ctx, int codigo)
{
    // The context's file-reading hook is used when it is set; otherwise the files are read from
    // `ctx.pastaDados`.
    std::function<QByteArray(const QString&)> ler_arquivo = ctx.lerArquivoDados;
    if (!ler_arquivo)
        ler_arquivo = [&ctx](const QString& caminho) { return ler_arquivo_local(ctx.pastaDados, caminho); };
    // The record is read inside `guarda_erro_banco`, so a database failure goes to `ctx.alerts`
    // and no window opens.
    app::guarda_erro_banco(ctx.alerts, [&] {
        const auto ficha = ficha_cliente(ctx.shared, codigo, ler_arquivo);
        // With no record, or with a record not marked `alerta`, nothing is shown.
        if (ficha && ficha->alerta)
            mostrar(parent, *ficha);
    });
}

} // namespace kv::customers
