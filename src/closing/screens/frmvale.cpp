/*
 * Takes payment of a sale with a shopping voucher. The operator types the voucher code and presses
 * Enter. procurar looks it up with buscar_vale, rejects it when it is not found or is already in
 * this sale, shows its details and, for a registered holder, sets the sale's customer. A second
 * Enter on the same document confirms through accept, which checks the shown voucher again and
 * inserts its payment line with today's date. pagar reports whether that happened.
 */
#include "closing/screens/frmvale.h"

#include "ui/date_field.h"
#include "ui/campos_entrada.h"
#include "ui/guarda_erro_banco.h"
#include "closing/linhas_pagamento.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kv::closing {

Tfrmvale::Tfrmvale(ContextoDados& ctx, sale::EstadoVenda& venda, const QString& forma, QWidget* parent)
    : JanelaDados(parent), ctx_(ctx), venda_(venda), edtforma(app::campo_leitura("edtforma", this)),
      edtvale(app::campo_digitos("edtvale", this, 13)), edtdocumento(app::campo_leitura("edtdocumento", this)),
      edtcodigo(app::campo_leitura("edtcodigo", this)), edtnome(app::campo_leitura("edtnome", this)),
      edtdata(app::campo_leitura("edtdata", this)), edtvalor(app::campo_leitura("edtvalor", this))
{
    setObjectName(QStringLiteral("frmvale"));
    setWindowTitle(QStringLiteral("Pagamento com VALE COMPRAS"));
    edtforma->setText(forma);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Forma"), edtforma);
    campos->addRow(QStringLiteral("Código do vale"), edtvale);
    campos->addRow(QStringLiteral("Documento"), edtdocumento);
    campos->addRow(QStringLiteral("Cliente"), edtcodigo);
    campos->addRow(QStringLiteral("Nome"), edtnome);
    campos->addRow(QStringLiteral("Dt.Emissão"), edtdata);
    campos->addRow(QStringLiteral("Valor R$"), edtvalor);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(make_key_buttons(QStringLiteral("&Ok")).row);
    ordem({edtvale});
    aoEnter(edtvale, [this] { procurar(); });
    focar(edtvale);
}

void Tfrmvale::mostrar(const std::optional<Vale>& vale)
{
    vale_ = vale;
    edtdocumento->setText(vale ? vale->documento : QString());
    edtcodigo->setText(vale ? QString::number(vale->codigo) : QString());
    edtnome->setText(vale ? vale->nome : QString());
    edtdata->setText(vale ? app::date_text(vale->data) : QString());
    edtvalor->setText(vale ? app::texto_valor(vale->valor) : QString());
}

void Tfrmvale::procurar()
{
    // Enter again on the voucher shown confirms it.
    if (vale_ && vale_->documento == edtvale->text().trimmed()) {
        accept();
        return;
    }
    // Any other code is a new lookup. The voucher shown before is replaced or cleared in either
    // case.
    const std::optional<Vale> vale = buscar_vale(ctx_.shared, edtvale->text());
    const QString recusa = !vale ? kValeNaoEncontrado
                           : vale_na_venda(ctx_.local, vale->documento) ? kValeJaUsado
                                                                        : QString();
    if (!recusa.isEmpty()) {
        // Clearing vale_ keeps a rejected code from being confirmed later by accept.
        mostrar(std::nullopt);
        ctx_.alerts.beep();
        ctx_.alerts.message(recusa);
        focar(edtvale);
        return;
    }
    mostrar(vale);
    // Only a registered holder changes the sale's customer; otherwise the customer stays as it
    // was.
    if (vale->titularCadastrado) {
        venda_.Venda_Codigo_Cliente = QString::number(vale->codigo);
        venda_.nomeCliente = vale->nome;
    }
}

void Tfrmvale::accept()
{
    // This catches both a missing voucher and incomplete data: a zero or negative value, customer
    // code 0 or an empty document.
    if (!vale_ || vale_->valor <= 0 || vale_->codigo == 0 || vale_->documento.isEmpty()) {
        ctx_.alerts.message(kFaltaDadosVale);
        return;
    }
    // Another window of the same sale may have taken it meanwhile.
    if (vale_na_venda(ctx_.local, vale_->documento)) {
        ctx_.alerts.beep();
        ctx_.alerts.message(kValeJaUsado);
        return;
    }
    // The helper reports a database failure under this message. The window closes only when the
    // insert completed; otherwise it stays open for another try.
    const bool lancou = app::guarda_erro_banco(ctx_.alerts, QStringLiteral("Erro ao lançar o vale !"), [this] {
        LinhasPagamento(ctx_.local).inserir(linha_do_vale(*vale_, edtforma->text(), ctx_.clock.today()));
    });
    if (lancou)
        JanelaDados::accept();
}

bool Tfrmvale::pagar(QWidget* parent, ContextoDados& ctx, sale::EstadoVenda& venda, const QString& forma)
{
    Tfrmvale janela(ctx, venda, forma, parent);
    return janela.exec() == QDialog::Accepted;
}

} // namespace kv::closing
