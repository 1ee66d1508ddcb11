/*
 * A dialog for booking third-party cheques on an agreement account, one after another. Pressing
 * Enter on the CNPJ lists that issuer's earlier cheques and may fill the issuer fields. "Salvar"
 * gathers the fields into a `Cheque`, refuses a value that is not positive, and books it through
 * `gravar_cheque` inside the database-error guard. After that it clears the form for the next
 * cheque. The grid's header layout is loaded from a file in the terminal folder at construction
 * and written back to the same file at destruction.
 */
#include "closing/screens/frmcheque.h"

#include "ui/date_field.h"
#include "ui/grid_layout_file.h"
#include "ui/campos_entrada.h"
#include "ui/guarda_erro_banco.h"
#include "closing/screens/frmformas.h"
#include "closing/screens/grade.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::closing {

namespace {

// Keys for the saved grid layout, in the same order as the grid's six captions.
const QStringList kCamposGrade{QStringLiteral("data"), QStringLiteral("documento"), QStringLiteral("valor"),
                               QStringLiteral("vencimento"), QStringLiteral("banco"), QStringLiteral("nome")};

// The layout file sits in the terminal folder, under the same name for both loading and saving.
QString arquivo_grade(const ContextoDados& ctx)
{
    return QDir(ctx.pasta_terminal).filePath(QStringLiteral("gridchequeconvkv.cnf"));
}

} // namespace

Tfrmcheque::Tfrmcheque(ContextoDados& ctx, int convenio, QWidget* parent)
    : JanelaDados(parent), ctx_(ctx), convenio_(convenio), edtcnpj(app::campo_texto("edtcnpj", this, 20)),
      edtie(app::campo_texto("edtie", this, 20)), edtnome(app::campo_texto("edtnome", this, 60)),
      edtendereco(app::campo_texto("edtendereco", this, 60)), edtbairro(app::campo_texto("edtbairro", this, 30)),
      edtcidade(app::campo_texto("edtcidade", this, 30)), edtfone(app::campo_texto("edtfone", this, 10)),
      edtdata(app::make_date_field("edtdata", this)), edtdescricao(app::campo_texto("edtdescricao", this, 65)),
      edtdocumento(app::campo_texto("edtdocumento", this, 12)), edtvalor(app::campo_valor("edtvalor", this)),
      edtvencimento(app::make_date_field("edtvencimento", this)),
      edtcodigobanco(app::campo_digitos("edtcodigobanco", this, 9)), edtbanco(app::campo_texto("edtbanco", this, 20)),
      edtforma(app::campo_texto("edtforma", this, 40)),
      cbretardo(new QCheckBox(QStringLiteral("F2 - Lançar no convênio com um dia de retardo"), this)),
      dbgridcheques(criar_grade("dbgridcheques",
                                {QStringLiteral("Data"), QStringLiteral("Cheque"), QStringLiteral("Valor"),
                                 QStringLiteral("Vencim."), QStringLiteral("Banco"), QStringLiteral("Emitente")},
                                0, this))
{
    setObjectName(QStringLiteral("frmcheque"));
    setWindowTitle(QStringLiteral("Cadastramento de Cheques"));
    cbretardo->setObjectName(QStringLiteral("cbretardo"));
    // The checkbox and the grid take no focus; F2 toggles the checkbox instead.
    cbretardo->setFocusPolicy(Qt::NoFocus);
    dbgridcheques->setFocusPolicy(Qt::NoFocus);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("CIC/CNPJ"), edtcnpj);
    campos->addRow(QStringLiteral("I.E."), edtie);
    campos->addRow(QStringLiteral("Nome"), edtnome);
    campos->addRow(QStringLiteral("Endereço"), edtendereco);
    campos->addRow(QStringLiteral("Bairro"), edtbairro);
    campos->addRow(QStringLiteral("Cidade"), edtcidade);
    campos->addRow(QStringLiteral("Fone"), edtfone);
    campos->addRow(QStringLiteral("Data"), edtdata);
    campos->addRow(QStringLiteral("Descrição"), edtdescricao);
    campos->addRow(QStringLiteral("Cheque Nr."), edtdocumento);
    campos->addRow(QStringLiteral("Valor R$"), edtvalor);
    campos->addRow(QStringLiteral("Vencim."), edtvencimento);
    campos->addRow(QStringLiteral("Cód. banco"), edtcodigobanco);
    campos->addRow(QStringLiteral("Banco"), edtbanco);
    campos->addRow(QStringLiteral("F5 - Forma"), edtforma);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Controle de convênio - Abatimento com cheque de terceiros"), this));
    layout->addLayout(campos);
    layout->addWidget(cbretardo);
    layout->addWidget(new QLabel(QStringLiteral("CHEQUES JÁ CADASTRADOS DESTE EMITENTE"), this));
    layout->addWidget(dbgridcheques);
    const KeyButtons botoes = make_key_buttons(QStringLiteral("Salvar"));
    botoes.voltar->setText(QStringLiteral("ESC - Cancelar"));
    layout->addLayout(botoes.row);
    // Loads the header layout saved under these keys from the file the destructor writes.
    app::carregar_layout_grid(*dbgridcheques->horizontalHeader(), kCamposGrade, arquivo_grade(ctx_));

    // When editing ends on a date that does not parse, the field falls back to today's date.
    for (QLineEdit* data : {edtdata, edtvencimento})
        connect(data, &QLineEdit::editingFinished, this, [this, data] {
            if (!app::date_from_text(data->text()).isValid())
                data->setText(app::date_text(ctx_.clock.today()));
        });
    ordem({edtcnpj, edtie, edtnome, edtendereco, edtbairro, edtcidade, edtfone, edtdata, edtdescricao, edtdocumento,
           edtvalor, edtvencimento, edtcodigobanco, edtbanco, edtforma});
    aoEnter(edtcnpj, [this] { emitente_enter(); });
    // Enter on an empty form field opens the form chooser; with a form present, it saves the
    // cheque.
    aoEnter(edtforma, [this] {
        if (edtforma->text().trimmed().isEmpty())
            escolher_forma();
        else
            accept();
    });
    // F2 flips the one-day-delay option without the box ever taking focus.
    aoTecla(Qt::Key_F2, [this] { cbretardo->setChecked(!cbretardo->isChecked()); });
    // The filter below intercepts F5 and letter keys typed in this field.
    edtforma->installEventFilter(this);
    // The constructor ends in the blank state: today's dates, zero value, the cheque form and
    // focus on the CNPJ.
    limpar();
}

Tfrmcheque::~Tfrmcheque()
{
    silenciar_campos();
    // Writes the header layout back under the same keys and file used when loading.
    app::salvar_layout_grid(*dbgridcheques->horizontalHeader(), kCamposGrade, arquivo_grade(ctx_));
}

void Tfrmcheque::limpar()
{
    // The dates, the value and the form are not in this list because they are reset below to their
    // defaults instead of being emptied.
    for (QLineEdit* campo : {edtcnpj, edtie, edtnome, edtendereco, edtbairro, edtcidade, edtfone, edtdescricao,
                             edtdocumento, edtcodigobanco, edtbanco})
        campo->clear();
    edtdata->setText(app::date_text(ctx_.clock.today()));
    edtvencimento->setText(app::date_text(ctx_.clock.today()));
    app::mostrar_valor(edtvalor, 0);
    edtforma->setText(kFormaCheque);
    // Removes the previous issuer's cheques from the grid.
    dbgridcheques->setRowCount(0);
    focar(edtcnpj);
}

void Tfrmcheque::emitente_enter()
{
    // The lookup uses the CNPJ text exactly as typed, without trimming.
    const std::vector<ChequeCadastrado> cheques = cheques_do_emitente(ctx_.shared, edtcnpj->text());
    dbgridcheques->setRowCount(int(cheques.size()));
    for (int i = 0; i < int(cheques.size()); ++i) {
        const ChequeCadastrado& c = cheques[i];
        preencher_linha(dbgridcheques, i,
                        {app::date_text(c.data), c.documento, app::texto_valor(c.valor), app::date_text(c.vencimento),
                         c.banco, c.emitente.nome});
    }
    // The issuer fields are filled only when a cheque was found and the first one has a positive
    // value. Otherwise what the operator typed stays.
    if (!cheques.empty() && cheques.front().valor > 0) {
        const Emitente& e = cheques.front().emitente;
        edtie->setText(e.ie);
        edtnome->setText(e.nome);
        edtendereco->setText(e.endereco);
        edtbairro->setText(e.bairro);
        edtcidade->setText(e.cidade);
        edtfone->setText(e.fone);
    }
    // Focus moves past the CNPJ whether or not anything was found.
    proximo(edtcnpj);
}

void Tfrmcheque::escolher_forma()
{
    // An empty answer from the chooser leaves the current form in place.
    const QString forma = Tfrmformas::escolher(this, ctx_.shared, ctx_.alerts);
    if (!forma.isEmpty())
        edtforma->setText(forma);
    focar(edtforma);
}

bool Tfrmcheque::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtforma && event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        // F5, or any key producing a single letter, opens the chooser and is consumed, so letters
        // never reach the field directly.
        if (tecla->key() == Qt::Key_F5 || (tecla->text().size() == 1 && tecla->text()[0].isLetter())) {
            escolher_forma();
            return true;
        }
    }
    // All other events go on to the base window's filter.
    return JanelaDados::eventFilter(watched, event);
}

Cheque Tfrmcheque::cheque() const
{
    Cheque c;
    c.emitente = {edtcnpj->text().trimmed(),  edtie->text().trimmed(),     edtnome->text().trimmed(),
                  edtendereco->text().trimmed(), edtbairro->text().trimmed(), edtcidade->text().trimmed(),
                  edtfone->text().trimmed()};
    c.convenio = convenio_;
    c.data = app::date_from_text(edtdata->text());
    c.descricao = edtdescricao->text().trimmed();
    c.documento = edtdocumento->text().trimmed();
    c.valor = app::valor_campo(edtvalor);
    c.vencimento = app::date_from_text(edtvencimento->text());
    // An empty bank code leaves `codigobanco` at the `Cheque` default.
    if (!edtcodigobanco->text().isEmpty())
        c.codigobanco = edtcodigobanco->text().toInt();
    c.banco = edtbanco->text().trimmed();
    return c;
}

void Tfrmcheque::accept()
{
    // The dates are repaired again here because "Salvar" can be pressed without `editingFinished`
    // having fired on a date field.
    for (QLineEdit* data : {edtdata, edtvencimento})
        if (!app::date_from_text(data->text()).isValid())
            data->setText(app::date_text(ctx_.clock.today()));
    const Cheque c = cheque();
    // A zero or negative value stops the save and sends focus to the value field.
    if (c.valor <= 0) {
        ctx_.alerts.message(kFaltaDadosCheque);
        focar(edtvalor);
        return;
    }
    // The booking gets the shared connection, the clock, the host, the open shift and the current
    // operator. The form text and the delay option go along with the cheque.
    const bool gravou = app::guarda_erro_banco(ctx_.alerts, QStringLiteral("Erro ao lançar o cheque !"), [&] {
        gravar_cheque({ctx_.shared, ctx_.clock, ctx_.host, ctx_.turno, ctx_.sessao.quem()}, c,
                      edtforma->text().trimmed(), cbretardo->isChecked());
    });
    // When the booking fails, the fields keep their contents and the window stays as it was.
    if (!gravou)
        return;
    // After a successful save the dialog stays open and blank; it closes only by cancelling.
    limpar();
}

void Tfrmcheque::cadastrar(QWidget* parent, ContextoDados& ctx, int convenio)
{
    // Runs modally; the result is not needed because each saved cheque has already been booked.
    Tfrmcheque janela(ctx, convenio, parent);
    janela.exec();
}

} // namespace kv::closing
