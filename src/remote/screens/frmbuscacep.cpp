/*
 * Shows the ListaEnderecos rows in a grid, one grid row per list row in the same order, so a grid
 * row's index is also the list index that escolhido reads back. escolher builds the window, runs
 * it modally and returns the choice.
 */
#include "remote/screens/frmbuscacep.h"

#include "ui/grade_leitura.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::remote {

Tfrmbuscacep::Tfrmbuscacep(const ListaEnderecos& lista, int atual, QWidget* parent)
    : KeyboardDialog(parent), lista_(lista),
      dbgridcep(app::grade_leitura("dbgridcep",
                                   {QStringLiteral("CEP"), QStringLiteral("Endereço"), QStringLiteral("Complemento"),
                                    QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("UF"),
                                    QStringLiteral("Tipo de Logradouro")},
                                   this))
{
    setObjectName(QStringLiteral("frmbuscacep"));
    setWindowTitle(QStringLiteral("Pesquisa em endereço"));
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Pesquisa de endereço por CEP"), this);
    titulo->setObjectName(QStringLiteral("lbtitulo"));
    layout->addWidget(titulo);
    QList<QStringList> linhas;
    // Column order follows the headers, with tipo_logradouro last, not the field order of
    // LinhaEndereco.
    for (const LinhaEndereco& l : lista_.linhas())
        linhas << QStringList{l.cep, l.endereco, l.complemento, l.bairro, l.cidade, l.uf, l.tipo_logradouro};
    app::preencher_grade(dbgridcep, linhas);
    layout->addWidget(dbgridcep);
    const KeyButtons botoes = make_key_buttons(QStringLiteral("Ok"));
    botoes.voltar->setText(QStringLiteral("Cancelar"));
    layout->addLayout(botoes.row);
    // A double click accepts like Ok, with the clicked row as the current one.
    connect(dbgridcep, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    if (!linhas.isEmpty())
        dbgridcep->selectRow(atual >= 0 && atual < linhas.size() ? atual : 0);
    dbgridcep->setFocus();
    resize(820, 360);
}

std::optional<LinhaEndereco> Tfrmbuscacep::escolhido() const
{
    const int linha = dbgridcep->currentRow();
    // Nothing is returned unless the window was accepted with a current row that lies within the
    // list.
    if (result() != QDialog::Accepted || linha < 0 || linha >= int(lista_.linhas().size()))
        return std::nullopt;
    return lista_.linhas()[std::size_t(linha)];
}

std::optional<LinhaEndereco> Tfrmbuscacep::escolher(QWidget* parent, const ListaEnderecos& lista, int atual)
{
    Tfrmbuscacep janela(lista, atual, parent);
    janela.exec();
    return janela.escolhido();
}

} // namespace kv::remote
