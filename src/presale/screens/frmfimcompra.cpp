#include "presale/screens/frmfimcompra.h"

#include "core/numbers.h"
#include "data/operators/operator_directory.h"
#include "presale/codigos_pre_venda.h"
#include "ui/campos_entrada.h"
#include "ui/guarda_erro_banco.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::presale {

Tfrmfimcompra::Tfrmfimcompra(ConferenciaPreVenda& conferencia, platform::Alerts& alerts,
                             const platform::Clock& clock, QWidget* parent)
    : QDialog(parent), edtidentificador(app::campo_livre("edtidentificador", this)), lbconferente(new QLabel(this)),
      lbprevenda(new QLabel(this)), dbgriditens(new QTableWidget(this)), pnitens(new QWidget(this)),
      ckcarregada(new QCheckBox(this)), ckitens(new QCheckBox(this)), ckconferente(new QCheckBox(this)),
      btok(new QPushButton(QStringLiteral("ENTER - Ok"), this)),
      btvoltar(new QPushButton(QStringLiteral("ESC - Voltar"), this)), conferencia_(conferencia), alerts_(alerts),
      clock_(clock)
{
    setObjectName(QStringLiteral("frmfimcompra"));
    setWindowTitle(QStringLiteral("Conferência de pré venda"));
    setModal(true);
    resize(820, 520);
    edtidentificador->setMaxLength(13);
    lbconferente->setObjectName(QStringLiteral("lbconferente"));
    lbprevenda->setObjectName(QStringLiteral("lbprevenda"));
    btok->setObjectName(QStringLiteral("btok"));
    btvoltar->setObjectName(QStringLiteral("btvoltar"));
    for (QPushButton* b : {btok, btvoltar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    for (QCheckBox* c : {ckcarregada, ckitens, ckconferente}) {
        c->setVisible(false);
        c->setEnabled(false);
    }
    btok->setVisible(false);

    auto* corpo = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Identificador"), edtidentificador);
    campos->addRow(QStringLiteral("Conferente"), lbconferente);
    corpo->addLayout(campos);
    auto* itens = new QVBoxLayout(pnitens);
    itens->addWidget(lbprevenda);
    dbgriditens->setObjectName(QStringLiteral("dbgriditens"));
    dbgriditens->setColumnCount(6);
    dbgriditens->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Referência"),
                                            QStringLiteral("Descrição"), QStringLiteral("Pré venda"),
                                            QStringLiteral("Conferida"), QStringLiteral("Diferença")});
    dbgriditens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgriditens->setFocusPolicy(Qt::NoFocus);
    dbgriditens->horizontalHeader()->setStretchLastSection(true);
    itens->addWidget(dbgriditens);
    pnitens->setVisible(false);
    corpo->addWidget(pnitens, 1);
    corpo->addWidget(btok);
    corpo->addWidget(btvoltar);
    // The only field takes the codes; Enter on it with nothing typed is
    // "ENTER - Ok".
    connect(edtidentificador, &QLineEdit::returnPressed, this, [this] {
        if (edtidentificador->text().trimmed().isEmpty())
            ok();
        else
            ler_codigo();
    });
    connect(btok, &QPushButton::clicked, this, [this] { ok(); });
    connect(btvoltar, &QPushButton::clicked, this, &QDialog::reject);
    edtidentificador->setFocus();
}

bool Tfrmfimcompra::conferir(QWidget* parent, ConferenciaPreVenda& conferencia, platform::Alerts& alerts,
                             const platform::Clock& clock)
{
    Tfrmfimcompra janela(conferencia, alerts, clock, parent);
    return janela.exec() == QDialog::Accepted;
}

void Tfrmfimcompra::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Already handled by the field it came from.
        return;
    case Qt::Key_Escape:
        btvoltar->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Tfrmfimcompra::ler_codigo()
{
    const QString codigo = edtidentificador->text().trimmed();
    edtidentificador->clear();
    app::guarda_erro_banco(alerts_, [&] {
        if (data::e_cracha(codigo))
            cracha(codigo);
        else if (tipo_codigo(codigo) == TipoCodigo::PreVenda)
            pre_venda(codigo);
    });
    marcar();
}

void Tfrmfimcompra::cracha(const QString& codigo)
{
    data::Funcionario conferente;
    switch (conferencia_.identificar(codigo, conferente)) {
    case ResultadoCracha::Conferente:
        conferente_ = conferente.codigo;
        lbconferente->setText(QString::number(conferente.codigo) + QStringLiteral(" - ") + conferente.nome);
        ckconferente->setChecked(true);
        return;
    case ResultadoCracha::NaoEncontrado:
        alerts_.beep();
        alerts_.message(kUsuarioNaoEncontrado);
        return;
    case ResultadoCracha::SemAcesso:
        conferente_ = 0;
        lbconferente->clear();
        ckconferente->setChecked(false);
        alerts_.beep();
        alerts_.message(kConferenteNaoEncontrado);
        return;
    }
}

void Tfrmfimcompra::pre_venda(const QString& codigo)
{
    pre_ = conferencia_.buscar(codigo);
    if (!pre_) {
        ckcarregada->setChecked(false);
        ckitens->setChecked(false);
        pnitens->setVisible(false);
        alerts_.beep();
        alerts_.message(kPreVendaIndisponivel);
        return;
    }
    lbprevenda->setText(QStringLiteral("Pré Venda Nro %1   Pré Venda ID %2   Data %3   Hora %4   Total R$ %5   "
                                       "Vendedor %6 - %7")
                            .arg(pre_->numero)
                            .arg(pre_->id, pre_->data.toString(QStringLiteral("dd/MM/yyyy")),
                                 pre_->hora.toString(QStringLiteral("hh:mm:ss")),
                                 core::format_number(pre_->vlliquido, core::NumberRule::Dec2))
                            .arg(pre_->vendedor)
                            .arg(pre_->nomeVendedor));
    pnitens->setVisible(true);
    ckcarregada->setChecked(true);
    ckitens->setChecked(conferencia_.conferir_prevenda(pre_->numero));
    mostrar_itens();
}

void Tfrmfimcompra::mostrar_itens()
{
    const auto& itens = conferencia_.itens();
    dbgriditens->setRowCount(int(itens.size()));
    for (int i = 0; i < int(itens.size()); ++i) {
        const ItemConferido& item = itens[size_t(i)];
        const QStringList celulas = {QString::number(item.codigo), item.ref, item.descricao,
                                     core::format_number(item.qtde_prevenda, core::NumberRule::Dec3),
                                     core::format_number(item.qtde_conferida, core::NumberRule::Dec3),
                                     core::format_number(item.qtde_diferenca(), core::NumberRule::Dec3)};
        for (int col = 0; col < celulas.size(); ++col)
            dbgriditens->setItem(i, col, new QTableWidgetItem(celulas[col]));
    }
}

void Tfrmfimcompra::marcar()
{
    const bool pronta = ckcarregada->isChecked() && ckitens->isChecked() && ckconferente->isChecked();
    btok->setVisible(pronta);
    if (pronta)
        btok->click();
}

void Tfrmfimcompra::ok()
{
    if (!(ckcarregada->isChecked() && ckitens->isChecked() && ckconferente->isChecked()) || !pre_) {
        alerts_.beep();
        alerts_.message(kConferenciaPendente);
        return;
    }
    if (app::guarda_erro_banco(alerts_, [this] { conferencia_.aprovar(pre_->numero, conferente_, clock_.now()); }))
        accept();
}

} // namespace kv::presale
