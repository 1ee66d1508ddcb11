/*
 * Edits a product's observation text. The constructor loads it with `ler_observacao`, and `accept`
 * writes it with `gravar_observacao`, closing the window only when the result is `Gravada`.
 * `editar` shows the dialog modally and reports whether it was accepted.
 */
#include "sale/screens/frmobsprod.h"

#include "sale/observacao_produto.h"
#include "ui/guarda_erro_banco.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::sale {

Tfrmobsprod::Tfrmobsprod(ContextoBusca& contexto, int codigo, QWidget* parent)
    : KeyboardDialog(parent), contexto_(contexto), codigo_(codigo)
{
    setObjectName(QStringLiteral("frmobsprod"));
    setWindowTitle(QStringLiteral("Informações complementares - Produto"));
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setPlainText(ler_observacao(contexto_.arquivosDados, codigo_));
    const KeyButtons botoes = make_key_buttons(QStringLiteral("&Salvar"));
    botoes.ok->setObjectName(QStringLiteral("btsalvar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo, 1);
    layout->addLayout(botoes.row);
    resize(560, 360);
    memo->setFocus();
}

bool Tfrmobsprod::editar(QWidget* parent, ContextoBusca& contexto, int codigo)
{
    Tfrmobsprod janela(contexto, codigo, parent);
    return janela.exec() == QDialog::Accepted;
}

void Tfrmobsprod::accept()
{
    // The starting value is read only after the guarded call has returned true. A false return
    // exits early and keeps the window open with the typed text.
    GravacaoObservacao gravacao = GravacaoObservacao::ProdutoInexistente;
    if (!app::guarda_erro_banco(contexto_.alerts, [&] {
            gravacao = gravar_observacao(contexto_.shared, contexto_.arquivosDados, codigo_, memo->toPlainText());
        }))
        return;
    switch (gravacao) {
    case GravacaoObservacao::Gravada:
        KeyboardDialog::accept();
        return;
    // Each failure beeps, shows a message and returns without closing, so the operator can try
    // again or go back.
    case GravacaoObservacao::ProdutoInexistente:
        contexto_.alerts.beep();
        contexto_.alerts.message(QStringLiteral("Produto não encontrado !"));
        return;
    case GravacaoObservacao::ArquivoNaoGravado:
        contexto_.alerts.beep();
        contexto_.alerts.message(QStringLiteral("Não foi possível gravar o arquivo ")
                                 + contexto_.arquivosDados.location(arquivo_observacao(codigo_)) + QStringLiteral(" !"));
        return;
    }
}

} // namespace kv::sale
