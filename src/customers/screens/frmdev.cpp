/*
 * A dialog that lists the agreement account's debtors with their totals and returns the code of
 * the chosen one. The constructor loads listagem_ once, turns each Devedor into a row of strings
 * in linhas_, and shows those rows in the grid; the CSV export reuses the same rows. escolhido
 * maps the grid's current row back to listagem_.devedores by index, so the grid rows must stay in
 * the list's order. Printing goes through imprimir_conta with two builders, one for text and one
 * for a page, both read from listagem_.
 */
#include "customers/screens/frmdev.h"

#include "customers/extrato_convenio.h"
#include "customers/screens/impressao_conta.h"
#include "documents/documentos_conta.h"
#include "documents/loja_impressa.h"
#include "ui/campos_entrada.h"
#include "ui/funcao_indisponivel.h"
#include "ui/grade_leitura.h"
#include "ui/guarda_erro_banco.h"

#include <QBrush>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::customers {
namespace {

QString valor(double v) { return app::texto_valor(v); }

// Copies each debtor's stored figures and the derived liquido() and saldo_limite(), plus the
// overall totals, into the shape that documents::lista_devedores prints.
documents::ListaDevedores lista_impressa(const ListagemDevedores& l)
{
    documents::ListaDevedores lista;
    for (const Devedor& d : l.devedores)
        lista.clientes.push_back({d.codigo, d.nome, d.debito, d.credito, d.desconto, d.liquido(), d.limite,
                                  d.saldo_limite()});
    lista.total = l.total;
    lista.limite = l.limite;
    lista.saldo = l.saldo();
    return lista;
}

} // namespace

std::optional<int> Tfrmdev::escolher(QWidget* parent, ContextoConvenio& ctx)
{
    Tfrmdev janela(ctx, parent);
    if (janela.exec() != QDialog::Accepted)
        return std::nullopt;
    return janela.escolhido();
}

Tfrmdev::Tfrmdev(ContextoConvenio& ctx, QWidget* parent)
    : KeyboardDialog(parent), ctx_(ctx),
      dbgriddevedores(app::grade_leitura(
          "dbgriddevedores",
          {QStringLiteral("Código"), QStringLiteral("Nome do Cliente"), QStringLiteral("Débito"),
           QStringLiteral("Crédito"), QStringLiteral("Total"), QStringLiteral("Descontos R$"),
           QStringLiteral("Vl.Líquido"), QStringLiteral("Limite R$"), QStringLiteral("Saldo Limite R$"),
           QStringLiteral("Telefone")},
          this)),
      lbtotal(new QLabel(this)), lblimite(new QLabel(this)), lbsaldo(new QLabel(this))
{
    setObjectName(QStringLiteral("frmdev"));
    setWindowTitle(QStringLiteral("Listagem de clientes devedores"));
    lbtotal->setObjectName(QStringLiteral("lbtotal"));
    lblimite->setObjectName(QStringLiteral("lblimite"));
    lbsaldo->setObjectName(QStringLiteral("lbsaldo"));
    // listagem_ is filled only by this call, which runs inside the account's database guard; every
    // step below reads it.
    app::guarda_erro_banco(ctx_.conta.alerts, [&] { listagem_ = listagem_devedores(ctx_.conta.shared); });
    // The order of values in each row must match the header list above: code, name, debit, credit,
    // total, discount, net, limit, limit balance, phone.
    for (const Devedor& d : listagem_.devedores)
        linhas_ << QStringList{QString::number(d.codigo), d.nome,          valor(d.debito),
                              valor(d.credito),          valor(d.total()), valor(d.desconto),
                              valor(d.liquido()),        valor(d.limite),  valor(d.saldo_limite()),
                              d.telefone};
    // The index list names every column except the name (1) and the phone (9).
    app::preencher_grade(dbgriddevedores, linhas_, {0, 2, 3, 4, 5, 6, 7, 8});
    // Grid row i is debtor i. A row whose debtor is estourado() is painted red in every column.
    for (int i = 0; i < int(listagem_.devedores.size()); ++i)
        if (listagem_.devedores[i].estourado())
            for (int c = 0; c < dbgriddevedores->columnCount(); ++c)
                dbgriddevedores->item(i, c)->setForeground(QBrush(Qt::red));
    // With no current cell, escolhido would return nothing even after Enter. Making the first row
    // current lets Enter on an untouched list pick the first debtor.
    if (!listagem_.devedores.empty())
        dbgriddevedores->setCurrentCell(0, 0);
    lbtotal->setText(valor(listagem_.total));
    lblimite->setText(valor(listagem_.limite));
    lbsaldo->setText(valor(listagem_.saldo()));

    auto* totais = new QGridLayout;
    totais->addWidget(new QLabel(QStringLiteral("Total R$"), this), 0, 0);
    totais->addWidget(lbtotal, 1, 0);
    totais->addWidget(new QLabel(QStringLiteral("Limite para venda a prazo R$"), this), 0, 1);
    totais->addWidget(lblimite, 1, 1);
    totais->addWidget(new QLabel(QStringLiteral("Saldo para vender a prazo R$"), this), 0, 2);
    totais->addWidget(lbsaldo, 1, 2);
    auto* btimprimir = app::botao_tecla(QStringLiteral("F5 - Imprimir"), "btimprimir", this);
    auto* btexportar = app::botao_tecla(QStringLiteral("Exportar CSV (Excel)"), "btexportar", this);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmdev::btimprimirClick);
    // Export is offered only when the context supplies exportarCsv. The headings are read back
    // from the grid, so they line up with the columns of linhas_.
    if (ctx_.exportarCsv) {
        connect(btexportar, &QPushButton::clicked, this, [this] {
            QStringList titulos;
            for (int c = 0; c < dbgriddevedores->columnCount(); ++c)
                titulos << dbgriddevedores->horizontalHeaderItem(c)->text();
            ctx_.exportarCsv(this, titulos, linhas_);
        });
    } else {
        app::botao_indisponivel(*btexportar);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dbgriddevedores);
    layout->addLayout(totais);
    const KeyButtons botoes = make_key_buttons(QStringLiteral("ENTER - Ok"));
    botoes.row->insertWidget(0, btimprimir);
    botoes.row->insertWidget(1, btexportar);
    layout->addLayout(botoes.row);
    // A double-click accepts the dialog. The clicked cell is already current, so escolhido returns
    // that row's customer.
    connect(dbgriddevedores, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    resize(900, 500);
    dbgriddevedores->setFocus();
}

std::optional<int> Tfrmdev::escolhido() const
{
    // currentRow is -1 when nothing is selected. The range test covers that case and an empty
    // list.
    const int linha = dbgriddevedores->currentRow();
    if (linha < 0 || linha >= int(listagem_.devedores.size()))
        return std::nullopt;
    return listagem_.devedores[linha].codigo;
}

void Tfrmdev::btimprimirClick()
{
    // The moment is read once, before printing. Both builders capture by reference; this is valid
    // because imprimir_conta calls them before this method returns.
    const QDateTime agora = ctx_.conta.clock.now();
    imprimir_conta(this, ctx_,
                   {[&](const documents::PerfilImpressora& perfil) { return relacao_devedores(listagem_, agora, perfil); },
                    [&] {
                        return documents::lista_devedores(documents::ler_loja(ctx_.conta.shared, ctx_.pasta_terminal),
                                                          lista_impressa(listagem_));
                    }});
}

void Tfrmdev::keyPressEvent(QKeyEvent* event)
{
    // F5 does the same as the "F5 - Imprimir" button and is not passed on.
    if (event->key() == Qt::Key_F5) {
        btimprimirClick();
        return;
    }
    KeyboardDialog::keyPressEvent(event);
}

} // namespace kv::customers
