/*
 * Drives the SEFAZ taxpayer window. The operator gives a CNPJ and UF, and btconsultarClick calls
 * the ConsultaContribuinte function and fills the data fields from the first taxpayer returned.
 * Confirmar accepts only once a name is shown. Each failed lookup and Cancelar empty the data
 * fields, which keeps a stale result from being confirmed. preencher, called after exec, copies
 * the fields into the caller's record only when the window was accepted.
 */
#include "remote/screens/frmbuscacnpjsefaz.h"

#include "remote/documentos_consulta.h"
#include "ui/campos_entrada.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::remote {
namespace {

const QString kSemConsulta = QStringLiteral("Não foi realizada nenhuma consulta !");

} // namespace

// The data fields' widths match the left() cuts in btconsultarClick, for example 80 for the name.
Tfrmbuscacnpjsefaz::Tfrmbuscacnpjsefaz(platform::Alerts& alerts, ConsultaContribuinte consulta, const QString& cnpj,
                                       const QString& uf, QWidget* parent)
    : JanelaConsulta(parent), alerts_(alerts), consulta_(std::move(consulta)),
      edtcnpj(app::campo_digitos("edtcnpj", this, 20)), edtuf(app::campo_texto("edtuf", this, 2)),
      edtnome(app::campo_texto("edtnome", this, 80)), edtfantasia(app::campo_texto("edtfantasia", this, 40)),
      edtcep(app::campo_texto("edtcep", this, 9)), edtendereco(app::campo_texto("edtendereco", this, 50)),
      edtnumero(app::campo_texto("edtnumero", this, 8)), edtcomplemento(app::campo_texto("edtcomplemento", this, 10)),
      edtbairro(app::campo_texto("edtbairro", this, 30)), edtcidade(app::campo_texto("edtcidade", this, 30)),
      edtie(app::campo_texto("edtie", this, 20))
{
    setObjectName(QStringLiteral("frmbuscacnpjsefaz"));
    setWindowTitle(QStringLiteral("Consulta CNPJ na SEFAZ"));
    auto* form = new QFormLayout;
    auto* btconsultar = app::botao_tecla(QStringLiteral("Consultar"), "btconsultar", this);
    form->addRow(QStringLiteral("CNPJ"), app::lado_a_lado({edtcnpj, edtuf, btconsultar}));
    form->addRow(QStringLiteral("Nome"), edtnome);
    form->addRow(QStringLiteral("Nome fantasia / Apelido"), edtfantasia);
    form->addRow(QStringLiteral("CEP"), edtcep);
    form->addRow(QStringLiteral("Endereço"), app::lado_a_lado({edtendereco, edtnumero}));
    form->addRow(QStringLiteral("Complemento"), edtcomplemento);
    form->addRow(QStringLiteral("Bairro"), edtbairro);
    form->addRow(QStringLiteral("Cidade"), edtcidade);
    form->addRow(QStringLiteral("RG/Insc.Estadual"), edtie);
    edtuf->setToolTip(QStringLiteral("UF"));
    auto* btconfirmar = app::botao_tecla(QStringLiteral("Confirmar"), "btconfirmar", this);
    auto* btcancelar = app::botao_tecla(QStringLiteral("ESC - Cancelar"), "btcancelar", this);
    auto* botoes = app::lado_a_lado({btconfirmar, btcancelar});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmbuscacnpjsefaz::btconsultarClick);
    connect(btconfirmar, &QPushButton::clicked, this, &Tfrmbuscacnpjsefaz::btconfirmarClick);
    connect(btcancelar, &QPushButton::clicked, this, &Tfrmbuscacnpjsefaz::btcancelarClick);
    campos_do_pedido(edtcnpj, edtuf);
    edtcnpj->setText(cnpj);
    // The UF is shown in capitals; btconsultarClick uppercases it again in case it was retyped.
    edtuf->setText(uf.toUpper());
    focar_cnpj();
}

void Tfrmbuscacnpjsefaz::focar_cnpj()
{
    edtcnpj->setFocus();
    edtcnpj->selectAll();
}

// The data fields take no Enter of their own: Enter confirms, Esc cancels.
void Tfrmbuscacnpjsefaz::btconsultarClick()
{
    const QString cnpj = edtcnpj->text().trimmed();
    const QString uf = edtuf->text().trimmed().toUpper();
    // documento_valido also accepts an 11-digit CPF, so a valid CPF passes this check too.
    if (cnpj.isEmpty() || uf.isEmpty() || !documento_valido(cnpj)) {
        alerts_.beep();
        // The "invalid" message appears only when both fields are filled: CNPJ "123" with UF "SP"
        // is invalid, while an empty UF is missing data.
        alerts_.message(!cnpj.isEmpty() && !uf.isEmpty() ? QStringLiteral("O CNPJ digitado é inválido !")
                                                         : QStringLiteral("Falta dados para efetuar a consulta !"));
        focar_cnpj();
        return;
    }
    fiscal::ResultadoCadastro resultado;
    try {
        // Only the digits reach the consultation; the punctuation is dropped first.
        resultado = consulta_(uf, somente_digitos(cnpj));
    } catch (const std::exception& e) {
        // The fiscal configuration or the tables could not be read.
        falhou(QString::fromUtf8(e.what()));
        return;
    }
    // With no taxpayer, the detail holds "cStat - xMotivo" when cStat is non-zero, followed by the
    // message; with cStat 0 it is only the message.
    if (resultado.contribuintes.empty()) {
        QStringList detalhe;
        if (resultado.retorno.cStat != 0)
            detalhe << QStringLiteral("%1 - %2").arg(resultado.retorno.cStat).arg(resultado.retorno.xMotivo);
        detalhe << resultado.retorno.mensagem;
        falhou(detalhe.join(QLatin1Char('\n')));
        return;
    }
    // Only the first taxpayer is used; each text is cut to its field's width and, except IE and
    // CEP, put in capitals.
    const fiscal::Contribuinte& c = resultado.contribuintes.front();
    edtie->setText(c.IE.left(20));
    edtnome->setText(c.xNome.left(80).toUpper());
    edtfantasia->setText(c.xFant.left(40).toUpper());
    edtcep->setText(c.CEP.left(9));
    edtendereco->setText(c.xLgr.left(50).toUpper());
    edtnumero->setText(c.nro.left(8).toUpper());
    edtcomplemento->setText(c.xCpl.left(10).toUpper());
    edtbairro->setText(c.xBairro.left(30).toUpper());
    edtcidade->setText(c.xMun.left(30).toUpper());
}

void Tfrmbuscacnpjsefaz::falhou(const QString& detalhe)
{
    alerts_.beep();
    alerts_.message_detail(QStringLiteral("Não foi possível consultar o CNPJ na SEFAZ !"), detalhe);
    // Emptying edtnome here makes Confirmar refuse until a new lookup succeeds.
    limpar_dados();
}

void Tfrmbuscacnpjsefaz::limpar_dados()
{
    for (QLineEdit* campo : {edtnome, edtfantasia, edtcep, edtendereco, edtnumero, edtcomplemento, edtbairro, edtcidade, edtie})
        campo->clear();
}

void Tfrmbuscacnpjsefaz::btconfirmarClick()
{
    // A name is the sign that a lookup filled the fields.
    if (!edtnome->text().trimmed().isEmpty()) {
        accept();
        return;
    }
    alerts_.beep();
    alerts_.message(kSemConsulta);
    focar_cnpj();
}

void Tfrmbuscacnpjsefaz::btcancelarClick()
{
    // Clearing edtnome along with the rest is what leaves consultou false in preencher.
    edtuf->clear();
    limpar_dados();
    reject();
}

void Tfrmbuscacnpjsefaz::preencher(TCadastro_cliente& cadastro) const
{
    // consultou is set before the result check, so a window not accepted still reports whether a
    // name was showing.
    cadastro.consultou = !edtnome->text().trimmed().isEmpty();
    if (result() != QDialog::Accepted)
        return;
    // The CNPJ is stored as typed, trimmed but with any punctuation, unlike the digits sent to the
    // consultation.
    cadastro.cnpj = edtcnpj->text().trimmed();
    cadastro.ie = edtie->text().trimmed();
    cadastro.nome = edtnome->text().trimmed();
    cadastro.fantasia = edtfantasia->text().trimmed();
    cadastro.endereco = edtendereco->text().trimmed();
    cadastro.numero = edtnumero->text().trimmed();
    cadastro.complemento = edtcomplemento->text().trimmed();
    cadastro.bairro = edtbairro->text().trimmed();
    cadastro.cep = edtcep->text().trimmed();
    cadastro.cidade = edtcidade->text().trimmed();
    cadastro.uf = edtuf->text().trimmed();
}

void Tfrmbuscacnpjsefaz::consultar_cnpj_sefaz(QWidget* parent, platform::Alerts& alerts,
                                              const ConsultaContribuinte& consulta, const QString& cnpj,
                                              const QString& uf, TCadastro_cliente& cadastro)
{
    Tfrmbuscacnpjsefaz janela(alerts, consulta, cnpj, uf, parent);
    // Blocks until the window ends; the window still lives on the stack, so preencher can read its
    // fields.
    janela.exec();
    janela.preencher(cadastro);
}

} // namespace kv::remote
