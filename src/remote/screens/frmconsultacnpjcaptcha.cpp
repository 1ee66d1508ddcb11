/*
 * Drives the captcha consultation window. On first show it fetches a captcha picture and session;
 * the operator reads the picture and asks with the CNPJ. The answer fills 16 result fields keyed
 * by their labels, plus the list of secondary CNAEs. Both network calls run through
 * esperar_consulta and report ErroConsultaCnpj as a message. sessao_ carries the session of the
 * last captcha fetched into each consultation. Confirmar needs a Razão Social, and preencher,
 * after exec, copies the shown fields into the caller's record when the window was accepted.
 */
#include "remote/screens/frmconsultacnpjcaptcha.h"

#include "remote/documentos_consulta.h"
#include "remote/screens/espera_consulta.h"
#include "ui/campos_entrada.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::remote {
namespace {

// The labels are the keys of resultados_ and the texts mostrar and preencher look up, so renaming
// one means renaming it in every lookup; their order sets the grid layout.
const QStringList kRotulos = {
    QStringLiteral("Tipo de Empresa"), QStringLiteral("Razão Social"),     QStringLiteral("Porte"),
    QStringLiteral("Abertura"),        QStringLiteral("Fantasia"),         QStringLiteral("Endereço:"),
    QStringLiteral("Número"),          QStringLiteral("Complemento"),      QStringLiteral("Bairro"),
    QStringLiteral("Cidade"),          QStringLiteral("UF"),               QStringLiteral("CEP"),
    QStringLiteral("Situação"),        QStringLiteral("CNAE Principal"),   QStringLiteral("Endereço Eletrônico"),
    QStringLiteral("Telefone"),
};

} // namespace

Tfrmconsultacnpjcaptcha::Tfrmconsultacnpjcaptcha(platform::Alerts& alerts, const ConsultaCnpjCaptcha& consulta,
                                                 const QString& cnpj, QWidget* parent)
    : JanelaConsulta(parent), alerts_(alerts), consulta_(consulta), edtcnpj(app::campo_livre("edtcnpj", this)),
      edtcaptcha(app::campo_texto("edtcaptcha", this, 10)), imgcaptcha(new QLabel(this)), lstcnaes(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmconsultacnpjcaptcha"));
    setWindowTitle(QStringLiteral("Consulta CNPJ"));
    // The mask keeps the punctuation on screen; only the digits of the caller's CNPJ are put under
    // it.
    edtcnpj->setInputMask(QStringLiteral("00.000.000/0000-00;_"));
    edtcnpj->setText(formatar_cnpj(somente_digitos(cnpj)));
    imgcaptcha->setObjectName(QStringLiteral("imgcaptcha"));
    imgcaptcha->setMinimumSize(180, 56);
    lstcnaes->setObjectName(QStringLiteral("lstcnaes"));
    // The list is kept out of the tab order because it is only read.
    lstcnaes->setFocusPolicy(Qt::NoFocus);

    auto* pedido = new QFormLayout;
    auto* btnovacaptcha = app::botao_tecla(QStringLiteral("Nova CAPTCHA"), "btnovacaptcha", this);
    auto* btconsultar = app::botao_tecla(QStringLiteral("Consultar"), "btconsultar", this);
    pedido->addRow(QStringLiteral("CNPJ"), edtcnpj);
    pedido->addRow(imgcaptcha, app::lado_a_lado({btnovacaptcha}));
    pedido->addRow(QStringLiteral("Captcha"), app::lado_a_lado({edtcaptcha, btconsultar}));
    auto* grade = new QGridLayout;
    for (int i = 0; i < kRotulos.size(); ++i) {
        QLineEdit* campo = app::campo_leitura(QStringLiteral("edtresultado%1").arg(i).toLatin1().constData(), this);
        resultados_[kRotulos[i]] = campo;
        // Each grid row holds two label-field pairs: i=5 ("Endereço:") goes to row 2, with the
        // label in column 2 and the field in column 3.
        grade->addWidget(new QLabel(kRotulos[i], this), i / 2, (i % 2) * 2);
        grade->addWidget(campo, i / 2, (i % 2) * 2 + 1);
    }
    auto* btconfirmar = app::botao_tecla(QStringLiteral("Confirmar"), "btconfirmar", this);
    auto* btcancelar = app::botao_tecla(QStringLiteral("ESC - Cancelar"), "btcancelar", this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pedido);
    layout->addLayout(grade);
    layout->addWidget(new QLabel(QStringLiteral("CNAE Secundário(s)"), this));
    layout->addWidget(lstcnaes);
    layout->addLayout(app::lado_a_lado({btconfirmar, btcancelar}));
    connect(btnovacaptcha, &QPushButton::clicked, this, &Tfrmconsultacnpjcaptcha::btnovacaptchaClick);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmconsultacnpjcaptcha::btconsultarClick);
    connect(btconfirmar, &QPushButton::clicked, this, &Tfrmconsultacnpjcaptcha::btconfirmarClick);
    connect(btcancelar, &QPushButton::clicked, this, &Tfrmconsultacnpjcaptcha::btcancelarClick);
    campos_do_pedido(edtcnpj, edtcaptcha);
}

QLineEdit* Tfrmconsultacnpjcaptcha::resultado(const QString& rotulo) const
{
    // The label is looked up with at, so it must be one of kRotulos.
    return resultados_.at(rotulo);
}

void Tfrmconsultacnpjcaptcha::showEvent(QShowEvent* event)
{
    JanelaConsulta::showEvent(event);
    // Only the first show fetches a captcha; the fetch runs after the window is up, so the wait
    // window opens over it.
    if (mostrada_)
        return;
    mostrada_ = true;
    btnovacaptchaClick();
}

void Tfrmconsultacnpjcaptcha::btnovacaptchaClick()
{
    Captcha captcha;
    try {
        esperar_consulta(this, QStringLiteral("Obtendo a imagem do captcha..."),
                         [&] { captcha = consulta_.novo_captcha(); });
    } catch (const ErroConsultaCnpj& e) {
        alerts_.beep();
        alerts_.message(e.motivo());
    }
    // On failure captcha is still empty, so the session is emptied and the null pixmap clears the
    // picture, leaving no old captcha to answer.
    sessao_ = captcha.sessao;
    QPixmap imagem;
    imagem.loadFromData(captcha.png, "PNG");
    imgcaptcha->setPixmap(imagem);
    // The typed answer belonged to the previous picture.
    edtcaptcha->clear();
    edtcnpj->setFocus();
    edtcnpj->selectAll();
}

void Tfrmconsultacnpjcaptcha::btconsultarClick()
{
    // Taking digits only drops the mask's separators and "_" blanks.
    const QString cnpj = somente_digitos(edtcnpj->text());
    const QString captcha = edtcaptcha->text().trimmed();
    if (cnpj.isEmpty() || captcha.isEmpty() || !documento_valido(cnpj)) {
        alerts_.beep();
        // The "invalid" message appears only when digits were typed and fail the check; a valid
        // CNPJ with no captcha reports missing data and focuses the captcha field.
        alerts_.message(!cnpj.isEmpty() && !documento_valido(cnpj) ? QStringLiteral("O CNPJ digitado é inválido !")
                                                                   : QStringLiteral("Falta dados para efetuar a consulta !"));
        (cnpj.isEmpty() || !documento_valido(cnpj) ? edtcnpj : edtcaptcha)->setFocus();
        return;
    }
    EmpresaReceita empresa;
    try {
        // The request is sent with sessao_, the session of the picture the operator read.
        esperar_consulta(this, QStringLiteral("Consultando o CNPJ..."),
                         [&] { empresa = consulta_.consultar(cnpj, captcha, sessao_); });
    } catch (const ErroConsultaCnpj& e) {
        alerts_.beep();
        alerts_.message(e.motivo());
        // Returning before mostrar leaves the fields with the previous answer, if any.
        return;
    }
    mostrar(empresa);
}

void Tfrmconsultacnpjcaptcha::mostrar(const EmpresaReceita& e)
{
    resultado(QStringLiteral("Tipo de Empresa"))->setText(e.tipo_empresa);
    resultado(QStringLiteral("Razão Social"))->setText(e.razao_social);
    resultado(QStringLiteral("Porte"))->setText(e.porte);
    // An invalid date shows as an empty text.
    resultado(QStringLiteral("Abertura"))->setText(e.abertura.toString(QStringLiteral("dd/MM/yyyy")));
    resultado(QStringLiteral("Fantasia"))->setText(e.fantasia);
    resultado(QStringLiteral("Endereço:"))->setText(e.endereco);
    resultado(QStringLiteral("Número"))->setText(e.numero);
    resultado(QStringLiteral("Complemento"))->setText(e.complemento);
    resultado(QStringLiteral("Bairro"))->setText(e.bairro);
    resultado(QStringLiteral("Cidade"))->setText(e.cidade);
    resultado(QStringLiteral("UF"))->setText(e.uf);
    resultado(QStringLiteral("CEP"))->setText(e.cep);
    resultado(QStringLiteral("Situação"))->setText(e.situacao);
    resultado(QStringLiteral("CNAE Principal"))->setText(e.cnae_principal);
    resultado(QStringLiteral("Endereço Eletrônico"))->setText(e.email);
    resultado(QStringLiteral("Telefone"))->setText(e.telefone);
    // The list is cleared first so it holds only this company's CNAEs.
    lstcnaes->clear();
    lstcnaes->addItems(e.cnae_secundarios);
}

void Tfrmconsultacnpjcaptcha::limpar_resultado()
{
    for (const auto& [rotulo, campo] : resultados_)
        campo->clear();
    lstcnaes->clear();
}

void Tfrmconsultacnpjcaptcha::btconfirmarClick()
{
    // A Razão Social is the sign that a consultation filled the fields.
    if (!resultado(QStringLiteral("Razão Social"))->text().isEmpty()) {
        accept();
        return;
    }
    alerts_.beep();
    alerts_.message(QStringLiteral("Não foi realizada nenhuma consulta !"));
}

void Tfrmconsultacnpjcaptcha::btcancelarClick()
{
    // Emptying the fields makes preencher report consultou false.
    limpar_resultado();
    reject();
}

void Tfrmconsultacnpjcaptcha::preencher(TCadastro_cliente& cadastro) const
{
    // consultou is set before the result check, so a window closed without Confirmar still reports
    // whether a result was showing.
    cadastro.consultou = !resultado(QStringLiteral("Razão Social"))->text().isEmpty();
    if (result() != QDialog::Accepted)
        return;
    // The CNPJ is stored as the mask shows it, punctuation included; the IE is cleared because
    // EmpresaReceita has none.
    cadastro.cnpj = edtcnpj->text();
    cadastro.ie.clear();
    cadastro.nome = resultado(QStringLiteral("Razão Social"))->text();
    cadastro.fantasia = resultado(QStringLiteral("Fantasia"))->text();
    cadastro.endereco = resultado(QStringLiteral("Endereço:"))->text();
    cadastro.numero = resultado(QStringLiteral("Número"))->text();
    cadastro.complemento = resultado(QStringLiteral("Complemento"))->text();
    cadastro.bairro = resultado(QStringLiteral("Bairro"))->text();
    cadastro.cep = resultado(QStringLiteral("CEP"))->text();
    cadastro.cidade = resultado(QStringLiteral("Cidade"))->text();
    cadastro.uf = resultado(QStringLiteral("UF"))->text();
    // Tipo de Empresa, Porte, Abertura, Situação and the CNAEs are shown but not copied.
    cadastro.fone = resultado(QStringLiteral("Telefone"))->text();
    cadastro.email = resultado(QStringLiteral("Endereço Eletrônico"))->text();
}

void Tfrmconsultacnpjcaptcha::consultar_cnpj_receita(QWidget* parent, platform::Alerts& alerts,
                                                     const ConsultaCnpjCaptcha& consulta, const QString& cnpj,
                                                     TCadastro_cliente& cadastro)
{
    Tfrmconsultacnpjcaptcha janela(alerts, consulta, cnpj, parent);
    // Blocks until the window ends; the stack object still holds the fields for preencher.
    janela.exec();
    janela.preencher(cadastro);
}

} // namespace kv::remote
