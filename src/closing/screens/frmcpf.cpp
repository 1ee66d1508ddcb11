/*
 * A dialog that puts the consumer's CPF or CNPJ on the sale. It starts from the document already
 * on the sale and shows an image from the terminal folder when the file exists. F2 or its button
 * picks a registered customer: that customer's `cnpj` replaces the text and is accepted at once.
 * Accepting validates the document before writing it, trimmed, to the sale.
 */
#include "closing/screens/frmcpf.h"

#include "ui/campos_entrada.h"
#include "closing/dados_venda.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::closing {

Tfrmcpf::Tfrmcpf(ContextoDados& ctx, sale::EstadoVenda& venda, QWidget* parent)
    : JanelaDados(parent), ctx_(ctx), venda_(venda), edtcpf(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmcpf"));
    setWindowTitle(QStringLiteral("Identificação do consumidor - Nota Gaúcha"));
    edtcpf->setObjectName(QStringLiteral("edtcpf"));
    edtcpf->setMaxLength(20);
    edtcpf->setText(venda_.ECF_CPF_CNPJ_Cliente);
    auto* layout = new QVBoxLayout(this);
    const QString imagem = QDir(ctx_.pasta_terminal).filePath(QStringLiteral("imagem_cpf.bmp"));
    // The picture appears only when the file exists in the terminal folder.
    if (QFileInfo::exists(imagem)) {
        auto* figura = new QLabel(this);
        figura->setObjectName(QStringLiteral("imagem"));
        figura->setPixmap(QPixmap(imagem));
        layout->addWidget(figura);
    }
    layout->addWidget(new QLabel(QStringLiteral("CPF / CNPJ do consumidor"), this));
    layout->addWidget(edtcpf);
    auto* btclientes = app::botao_tecla(QStringLiteral("F2 - Cadastro de Clientes"), "btclientes", this);
    connect(btclientes, &QPushButton::clicked, this, &Tfrmcpf::btclientesClick);
    layout->addWidget(btclientes);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Ok")).row);
    ordem({edtcpf});
    aoTecla(Qt::Key_F2, [this] { btclientesClick(); });
    focar(edtcpf);
}

void Tfrmcpf::btclientesClick()
{
    // Without the customer search hook, the button does nothing.
    if (!ctx_.buscarCliente)
        return;
    const std::optional<int> codigo = ctx_.buscarCliente(this, venda_.terminal_cliente_finalizar);
    if (!codigo)
        return;
    // A customer without a `cnpj` gives an empty string, which then goes through the same
    // validation in `accept`.
    const QVariant cnpj = ctx_.shared.scalar(QStringLiteral("select cnpj from cliente where codigo = ?"), {*codigo});
    edtcpf->setText(cnpj.toString());
    // The chosen customer is written to the sale before validation, so it stays there even if the
    // document is then rejected.
    venda_.terminal_cliente_finalizar = *codigo;
    accept();
}

void Tfrmcpf::accept()
{
    // An invalid document keeps the dialog open, with focus back on the field.
    if (!documento_consumidor_valido(edtcpf->text())) {
        ctx_.alerts.beep();
        ctx_.alerts.message(kCpfInvalido);
        focar(edtcpf);
        return;
    }
    // The text is stored trimmed, although the validation above saw the untrimmed text.
    venda_.ECF_CPF_CNPJ_Cliente = edtcpf->text().trimmed();
    JanelaDados::accept();
}

bool Tfrmcpf::identificar(QWidget* parent, ContextoDados& ctx, sale::EstadoVenda& venda)
{
    Tfrmcpf janela(ctx, venda, parent);
    return janela.exec() == QDialog::Accepted;
}

} // namespace kv::closing
