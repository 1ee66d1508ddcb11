/*
 * Modal screen where the operator types a drawer movement (value, payment form, description and
 * document) and books it as a supply, a withdrawal or an expense. ativar fills in the shift's
 * operator, the authorizer from the session, a zero value and the terminal's change form.
 * lancamento gathers the fields, and executar passes them to the chosen MovimentosCaixa command,
 * closing only when that returns true. An event filter on the four editable fields moves focus
 * with Enter and the arrow keys, and turns a single letter typed in the form field into a shortcut
 * lookup in `formas`.
 */
#include "cash/screens/frmsuprimento.h"

#include "core/numbers.h"
#include "ui/guarda_erro_banco.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kv::cash {
namespace {

// A read-only field also gets NoFocus, so neither Tab nor the Enter and arrow walk ever stop on
// it.
QLineEdit* campo(const char* name, QWidget* parent, bool readOnly = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    if (readOnly)
        edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QPushButton* botao(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

} // namespace

Tfrmsuprimento::Tfrmsuprimento(MovimentosCaixa& movimentos, data::Connection& shared,
                               const data::OperatorSession& sessao, platform::Alerts& alerts, int turno,
                               const QString& formaTroco, BuscaForma buscaForma, QWidget* parent)
    : QDialog(parent), movimentos_(movimentos), db_(shared), sessao_(sessao), alerts_(alerts),
      buscaForma_(std::move(buscaForma))
{
    setWindowTitle(QStringLiteral("Suprimento"));
    setModal(true);
    auto* banner = new QLabel(QStringLiteral("Operação com valores"), this);
    banner->setObjectName(QStringLiteral("lbtitulo"));

    edtvalor = campo("edtvalor", this);
    edtvalor->setAlignment(Qt::AlignRight);
    // The validator lets through only digits, point and comma; the textEdited handler below turns
    // each point into a comma.
    edtvalor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), edtvalor));
    edtforma = campo("edtforma", this);
    edtdescricao = campo("edtdescricao", this);
    edtdocumento = campo("edtdocumento", this);
    edtoperador = campo("edtoperador", this, true);
    edtautorizado = campo("edtautorizado", this, true);
    ordem_ = {edtvalor, edtforma, edtdescricao, edtdocumento};
    for (QLineEdit* edit : ordem_)
        edit->installEventFilter(this);
    // The description is uppercased as it is typed; the cursor is saved and put back because
    // setText moves it to the end.
    connect(edtdescricao, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int cursor = edtdescricao->cursorPosition();
        edtdescricao->setText(text.toUpper());
        edtdescricao->setCursorPosition(cursor);
    });
    connect(edtvalor, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A point typed is the decimal comma.
        if (text.contains(QLatin1Char('.'))) {
            const int cursor = edtvalor->cursorPosition();
            edtvalor->setText(QString(text).replace(QLatin1Char('.'), QLatin1Char(',')));
            edtvalor->setCursorPosition(cursor);
        }
    });
    // When the field is left, its value is parsed and written back under the Dec2 rule.
    connect(edtvalor, &QLineEdit::editingFinished, this, &Tfrmsuprimento::mostrar_valor);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Valor R$"), edtvalor);
    form->addRow(QStringLiteral("Forma"), edtforma);
    form->addRow(QStringLiteral("Descrição"), edtdescricao);
    form->addRow(QStringLiteral("Documento"), edtdocumento);
    form->addRow(QStringLiteral("Operador"), edtoperador);
    form->addRow(QStringLiteral("Autorizado por"), edtautorizado);

    auto* buttons = new QHBoxLayout;
    QPushButton* btok = botao(QStringLiteral("&Suprimento"), "btok", this);
    QPushButton* btsangria = botao(QStringLiteral("S&angria"), "btsangria", this);
    QPushButton* btdespesa = botao(QStringLiteral("&Despesa"), "btdespesa", this);
    QPushButton* btvolta = botao(QStringLiteral("ESC - Voltar"), "btvolta", this);
    for (QPushButton* button : {btok, btsangria, btdespesa, btvolta})
        buttons->addWidget(button);
    connect(btok, &QPushButton::clicked, this, &Tfrmsuprimento::btokClick);
    connect(btsangria, &QPushButton::clicked, this, &Tfrmsuprimento::btsangriaClick);
    connect(btdespesa, &QPushButton::clicked, this, &Tfrmsuprimento::btdespesaClick);
    connect(btvolta, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(form);
    layout->addLayout(buttons);
    ativar(turno, formaTroco);
}

void Tfrmsuprimento::ativar(int turno, const QString& formaTroco)
{
    const std::optional<data::Row> pdv = db_.query_row(
        QStringLiteral("select p.codigo,f.nome from pdv p left join funcion f on f.codigo=p.codigo where p.numero=?"),
        {turno});
    // Without the shift row every field stays empty, the value and the form included.
    if (!pdv)
        return;
    edtoperador->setText(pdv->toString(QStringLiteral("codigo")) + QLatin1Char(' ') +
                         pdv->toString(QStringLiteral("nome")));
    // The authorizer is the session's quem, not the operator who opened the shift.
    edtautorizado->setText(QString::number(sessao_.quem()) + QLatin1Char(' ') + sessao_.nomequem());
    edtvalor->setText(core::format_number(0, core::NumberRule::Dec2));
    edtforma->setText(formaTroco);
    edtvalor->setFocus();
    edtvalor->selectAll();
}

void Tfrmsuprimento::mostrar_valor()
{
    edtvalor->setText(core::format_number(core::valor_texto(edtvalor->text()), core::NumberRule::Dec2));
}

Lancamento Tfrmsuprimento::lancamento() const
{
    // The value is parsed from the field's text, and the three texts are trimmed before they reach
    // MovimentosCaixa.
    return {core::valor_texto(edtvalor->text()), edtforma->text().trimmed(), edtdescricao->text().trimmed(),
            edtdocumento->text().trimmed()};
}

void Tfrmsuprimento::executar(bool (MovimentosCaixa::*comando)(const Lancamento&))
{
    // The value is reformatted first, so the screen shows the same value that lancamento then
    // reads.
    mostrar_valor();
    // Database errors are caught by the guard; a false result leaves the screen open for the
    // operator to correct the entry.
    app::guarda_erro_banco(alerts_, [&] {
        if ((movimentos_.*comando)(lancamento()))
            accept();
    });
}

void Tfrmsuprimento::btokClick()
{
    executar(&MovimentosCaixa::suprimento);
}

void Tfrmsuprimento::btsangriaClick()
{
    executar(&MovimentosCaixa::sangria);
}

void Tfrmsuprimento::btdespesaClick()
{
    executar(&MovimentosCaixa::despesa);
}

bool Tfrmsuprimento::forma_por_atalho(const QString& letra)
{
    // Takes the form with the lowest codigo whose atalho matches the letter in any case, skipping
    // empty descriptions; the letter goes in only as a bound value.
    const QVariant descricao = db_.scalar(
        QStringLiteral("select descricao from formas where upper(atalho)=? and descricao is not null and "
                       "descricao<>'' order by codigo"),
        {letra.toUpper()});
    // When nothing matches the field is left as it was; the filter still consumes the key, so the
    // letter is never typed.
    if (descricao.isNull() || descricao.toString().isEmpty())
        return false;
    edtforma->setText(descricao.toString());
    edtdescricao->setFocus();
    return true;
}

void Tfrmsuprimento::buscar_forma()
{
    QString escolhida;
    // The search runs under the guard; an error or an empty choice leaves the field unchanged.
    app::guarda_erro_banco(alerts_, [&] { escolhida = buscaForma_(this); });
    if (escolhida.isEmpty())
        return;
    edtforma->setText(escolhida);
    edtdescricao->setFocus();
}

bool Tfrmsuprimento::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int index = int(ordem_.indexOf(static_cast<QLineEdit*>(watched)));
    // Key presses on widgets outside ordem_ get the dialog's default handling.
    if (index < 0)
        return QDialog::eventFilter(watched, event);
    const QString text = key->text();
    // An ASCII letter typed in edtforma is always a shortcut lookup. With Alt held it passes on,
    // so button mnemonics such as Alt+S still work.
    if (watched == edtforma && text.size() == 1 && text.at(0).isLetter() && text.at(0).unicode() < 128 &&
        !(key->modifiers() & Qt::AltModifier)) {
        forma_por_atalho(text);
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter in an empty form field opens the search instead of moving to the next field.
    if (watched == edtforma && enter && edtforma->text().trimmed().isEmpty()) {
        buscar_forma();
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // Moves to the next field, stopping at the last: Enter or Down on edtdocumento stays
        // there, and Up on edtvalor stays on edtvalor.
        ordem_.at(std::min(index + 1, int(ordem_.size()) - 1))->setFocus();
        return true;
    case Qt::Key_Up:
        ordem_.at(std::max(index - 1, 0))->setFocus();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void Tfrmsuprimento::keyPressEvent(QKeyEvent* event)
{
    // Enter never closes this screen; Esc does.
    if (event->key() == Qt::Key_Escape)
        reject();
    else if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        QDialog::keyPressEvent(event);
}

} // namespace kv::cash
