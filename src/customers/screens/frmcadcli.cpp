/*
 * Runs a modal dialog for adding or editing one customer/supplier record, with the main form in a
 * scrolling first tab and contacts and images in two more tabs that appear only once the record
 * has a code. incluir and alterar build the dialog: a new one starts blank with defaults, while an
 * existing one is filled by carregar, and registro turns the fields back into a RegistroCliente
 * that btsalvaClick passes to gravar_registro. The flags novo_ and codigo_ are shared state: they
 * decide which tabs show, whether a save ends the dialog, and which customer the contact and image
 * actions touch. Database calls go through app::guarda_erro_banco, whose boolean result gates each
 * next step. keyPressEvent maps keys to actions depending on the focused widget, eventFilter runs
 * checks when three fields lose focus, and remote lookups go through ctx_.consultas, which may be
 * absent.
 */
#include "customers/screens/frmcadcli.h"

#include "core/windows_1252.h"

#include "core/cep.h"
#include "core/documents.h"
#include "core/inscricao_estadual.h"
#include "customers/cidades.h"
#include "customers/contatos_cliente.h"
#include "customers/documentos_cliente.h"
#include "customers/ficha_cliente.h"
#include "customers/imagens_cliente.h"
#include "customers/screens/frmbuscacidades.h"
#include "customers/screens/frmcaptura.h"
#include "customers/screens/frmcontato.h"
#include "customers/screens/frmedtfoto.h"
#include "customers/screens/frmimagem.h"
#include "data/operators/codigos_acesso.h"
#include "ui/campos_entrada.h"
#include "ui/date_field.h"
#include "ui/funcao_indisponivel.h"
#include "ui/guarda_erro_banco.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::customers {

namespace {

// A note is a few lines; anything much bigger is not one.
constexpr qint64 kTamanhoMaximoObservacao = 256 * 1024;

// Builds a table with one column per title and no rows. Cells cannot be edited in place and only
// one whole row can be selected, so currentRow always names the single record the buttons act on.
QTableWidget* grade(const char* nome, const QStringList& titulos, QWidget* parent)
{
    auto* tabela = new QTableWidget(0, int(titulos.size()), parent);
    tabela->setObjectName(QLatin1String(nome));
    tabela->setHorizontalHeaderLabels(titulos);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    tabela->verticalHeader()->hide();
    tabela->horizontalHeader()->setStretchLastSection(true);
    return tabela;
}

// Writes one item per text into row numero, starting at column 0. The caller must already have set
// the row count above numero, as recarregar_contatos and recarregar_imagens do with setRowCount.
void linha(QTableWidget* tabela, int numero, const QStringList& textos)
{
    for (int coluna = 0; coluna < textos.size(); ++coluna)
        tabela->setItem(numero, coluna, new QTableWidgetItem(textos[coluna]));
}

// Returns a value only for a positive whole number after trimming. For example " 12 " gives 12,
// while "", "0", "-3" and "abc" all give nullopt, so an unset code is stored as absent rather than
// as zero.
std::optional<int> inteiro(const QLineEdit* campo)
{
    bool ok = false;
    const int valor = campo->text().trimmed().toInt(&ok);
    return ok && valor > 0 ? std::optional<int>(valor) : std::nullopt;
}

// This is the reverse of inteiro: an absent code shows as an empty field instead of "0".
QString texto_inteiro(const std::optional<int>& valor)
{
    return valor ? QString::number(*valor) : QString();
}

} // namespace

// Opens the dialog with no code. The result is the dialog's code when it is positive, so an insert
// cancelled before anything was saved or loaded yields nullopt.
std::optional<int> Tfrmcadcli::incluir(QWidget* parent, ContextoCadastro& ctx)
{
    Tfrmcadcli janela(ctx, std::nullopt, parent);
    janela.exec();
    return janela.codigo() > 0 ? std::optional<int>(janela.codigo()) : std::nullopt;
}

// Returns false without showing anything when the record could not be read or does not exist, as
// recorded in carregado_. Once the dialog has been shown the result is true, whether the user
// saved or cancelled.
bool Tfrmcadcli::alterar(QWidget* parent, ContextoCadastro& ctx, int codigo)
{
    Tfrmcadcli janela(ctx, codigo, parent);
    if (!janela.carregado())
        return false;
    janela.exec();
    return true;
}

// novo_ is true exactly when no code is given. The constructor builds every widget first and only
// then either applies the new-record defaults or loads the stored record.
Tfrmcadcli::Tfrmcadcli(ContextoCadastro& ctx, std::optional<int> codigo, QWidget* parent)
    : QDialog(parent), ctx_(ctx), novo_(!codigo)
{
    setObjectName(QStringLiteral("frmcadcli"));
    setWindowTitle(QStringLiteral("Cadastro de Cliente / Fornecedor"));
    setModal(true);

    // Makes a button labelled with its shortcut key and connects its click to a member slot. The
    // object name it sets is what findChild uses below to disable the remote-lookup buttons.
    const auto botao = [this](const QString& texto, const char* nome, void (Tfrmcadcli::*acao)()) {
        QPushButton* feito = app::botao_tecla(texto, nome, this);
        connect(feito, &QPushButton::clicked, this, acao);
        return feito;
    };
    // Check boxes take no focus, so tabbing skips them. They are toggled through their function
    // keys in keyPressEvent instead.
    const auto caixa = [this](const QString& texto, const char* nome) {
        auto* feita = new QCheckBox(texto, this);
        feita->setObjectName(QLatin1String(nome));
        feita->setFocusPolicy(Qt::NoFocus);
        return feita;
    };

    edtprocura = app::campo_livre("edtprocura", this);
    edtprocura->setMaxLength(20);
    edtcodigo = app::campo_leitura("edtcodigo", this);
    // Digits only, up to 13, matching the EAN13 label beside the field.
    edtid = app::campo_digitos("edtid", this, 13);
    edtnome = app::campo_texto("edtnome", this, 40);
    edtfantasia = app::campo_texto("edtfantasia", this, 60);
    edtendereco = app::campo_texto("edtendereco", this, 50);
    edtnumero = app::campo_texto("edtnumero", this, 8);
    edtcomplemento = app::campo_texto("edtcomplemento", this, 10);
    edtbairro = app::campo_texto("edtbairro", this, 30);
    edtreferencia = app::campo_texto("edtreferencia", this, 40);
    // Nine characters hold eight CEP digits plus a hyphen, the form that core::format_cep writes
    // back.
    edtcep = app::campo_livre("edtcep", this);
    edtcep->setMaxLength(9);
    // Town names may carry an apostrophe ("D'OESTE"); the text is bound, never composed.
    edtcidade = app::campo_livre("edtcidade", this);
    edtcidade->setMaxLength(32);
    edtuf = app::campo_texto("edtuf", this, 2);
    // Left free-form so a formatted CNPJ or CPF, with its punctuation, fits within 20 characters.
    edtcnpj = app::campo_livre("edtcnpj", this);
    edtcnpj->setMaxLength(20);
    edtie = app::campo_texto("edtie", this, 20);
    edtfone = app::campo_texto("edtfone", this, 40);
    edtcontato = app::campo_texto("edtcontato", this, 40);
    edtemail = app::campo_email("edtemail", this, 40);
    edtemail_nfe = app::campo_email("edtemail_nfe", this, 60);
    edtemail_financeiro = app::campo_email("edtemail_financeiro", this, 60);
    edtpagina = app::campo_email("edtpagina", this, 40);
    edtdatacadastro = app::make_date_field("edtdatacadastro", this);
    edtdtnascim = app::make_date_field("edtdtnascim", this);
    edtpai = app::campo_texto("edtpai", this, 40);
    edtmae = app::campo_texto("edtmae", this, 40);
    edtconjuge = app::campo_texto("edtconjuge", this, 40);
    edtnaturalidade = app::campo_texto("edtnaturalidade", this, 40);
    edtlimite = app::campo_valor("edtlimite", this);
    edtlimite->setMaxLength(9);
    edtservico = app::campo_digitos("edtservico", this, 9);
    edtrepresentante = app::campo_digitos("edtrepresentante", this, 9);
    cblimitar = caixa(QStringLiteral("F2 - Limitar crédito"), "cblimitar");
    cbbloqueio = caixa(QStringLiteral("F3 - Bloquear crédito"), "cbbloqueio");
    cbcliente = caixa(QStringLiteral("F5 - Cliente"), "cbcliente");
    cbfornecedor = caixa(QStringLiteral("F6 - Fornecedor"), "cbfornecedor");
    cbtaxa = caixa(QStringLiteral("F7 - Adicionar taxa na venda."), "cbtaxa");
    cbalerta = caixa(QStringLiteral("CTRL+A - Lembrete"), "cbalerta");
    // The note is not part of RegistroCliente. carregar reads it from a file under ctx_.arquivos,
    // and btsalvaClick writes it there after the record is saved.
    edtobs = new QPlainTextEdit(this);
    edtobs->setObjectName(QStringLiteral("edtobs"));
    // Tab moves on to the next field instead of inserting a tab character into the note.
    edtobs->setTabChangesFocus(true);

    auto* dados = new QWidget(this);
    auto* formulario = new QFormLayout(dados);
    formulario->addRow(QStringLiteral("Procurar CNPJ / CPF"),
                       app::lado_a_lado({edtprocura, botao(QStringLiteral("Procurar"), "btbuscacli",
                                                           &Tfrmcadcli::btbuscacliClick),
                                         botao(QStringLiteral("Consultar CNPJ SEFAZ"), "btbuscacnpj",
                                               &Tfrmcadcli::btbuscacnpjClick),
                                         botao(QStringLiteral("Consultar CNPJ RFB"), "btbuscacnpjrfb",
                                               &Tfrmcadcli::btbuscacnpjrfbClick)}));
    // The code field is read-only: it shows the code that comes back from gravar_registro and is
    // never sent as input.
    formulario->addRow(QStringLiteral("Código"), app::lado_a_lado({edtcodigo, new QLabel(QStringLiteral("ID - Código EAN13"), dados), edtid}));
    formulario->addRow(QStringLiteral("Nome"), edtnome);
    formulario->addRow(QStringLiteral("Nome fantasia / Apelido"), edtfantasia);
    formulario->addRow(QStringLiteral("Endereço"), app::lado_a_lado({edtendereco, new QLabel(QStringLiteral("Número"), dados), edtnumero,
                                                                   new QLabel(QStringLiteral("Complemento"), dados), edtcomplemento}));
    formulario->addRow(QStringLiteral("Bairro"), edtbairro);
    formulario->addRow(QStringLiteral("Referência  do endereço"), edtreferencia);
    formulario->addRow(QStringLiteral("CEP"), app::lado_a_lado({edtcep, botao(QStringLiteral("CEP"), "btbuscacep",
                                                                             &Tfrmcadcli::btbuscacepClick)}));
    formulario->addRow(QStringLiteral("Cidade"), app::lado_a_lado({edtcidade, botao(QStringLiteral("..."), "btcidades",
                                                                                   &Tfrmcadcli::btcidadesClick),
                                                                  new QLabel(QStringLiteral("UF"), dados), edtuf}));
    formulario->addRow(QStringLiteral("CPF/CNPJ"), app::lado_a_lado({edtcnpj, new QLabel(QStringLiteral("RG/Insc.Estadual"), dados), edtie}));
    formulario->addRow(QStringLiteral("Telefone(s)"), edtfone);
    formulario->addRow(QStringLiteral("Contato"), edtcontato);
    formulario->addRow(QStringLiteral("E-mail"), edtemail);
    formulario->addRow(QStringLiteral("E-mail para receber XML da NFE"), edtemail_nfe);
    formulario->addRow(QStringLiteral("E-mail de cobrança"), edtemail_financeiro);
    formulario->addRow(QStringLiteral("Página da internet"), edtpagina);
    formulario->addRow(QStringLiteral("Dt. Cadastro"), app::lado_a_lado({edtdatacadastro, new QLabel(QStringLiteral("Dt. Nascim."), dados), edtdtnascim}));
    formulario->addRow(QStringLiteral("Nome do Pai"), edtpai);
    formulario->addRow(QStringLiteral("Nome da Mãe"), edtmae);
    formulario->addRow(QStringLiteral("Conjuge"), edtconjuge);
    // The row labelled Classificação edits the record's naturalidade field.
    formulario->addRow(QStringLiteral("Classificação"), edtnaturalidade);
    formulario->addRow(QStringLiteral("Limite de Crédito R$"), app::lado_a_lado({edtlimite, cblimitar, cbbloqueio}));
    formulario->addRow(QStringLiteral("Serviço pré definido para este cliente ( Frete / Taxa de Tele entrega )"),
                       app::lado_a_lado({edtservico, cbtaxa}));
    formulario->addRow(QStringLiteral("Representante"), edtrepresentante);
    formulario->addRow(QString(), app::lado_a_lado({cbcliente, cbfornecedor, cbalerta}));
    formulario->addRow(QStringLiteral("Observação"), edtobs);

    // The grid shows contact text only. contato_atual rebuilds a ContatoCliente from the four
    // visible columns, so the column order here must match it.
    auto* contatos = new QWidget(this);
    dbgridcontatos = grade("dbgridcontatos", {QStringLiteral("Nome"), QStringLiteral("Descrição"),
                                              QStringLiteral("Telefone"), QStringLiteral("E-mail")}, contatos);
    connect(dbgridcontatos, &QTableWidget::cellDoubleClicked, this, &Tfrmcadcli::btalterarcontatoClick);
    auto* colunaContatos = new QVBoxLayout(contatos);
    colunaContatos->addWidget(dbgridcontatos, 1);
    colunaContatos->addLayout(app::lado_a_lado(
        {botao(QStringLiteral("INS - Novo"), "btnovocontato", &Tfrmcadcli::btnovocontatoClick),
         botao(QStringLiteral("ENTER - Alterar"), "btalterarcontato", &Tfrmcadcli::btalterarcontatoClick),
         botao(QStringLiteral("DEL - Apagar"), "btapagarcontato", &Tfrmcadcli::btapagarcontatoClick)}));

    auto* imagens = new QWidget(this);
    // Column 1 holds the stored file name, which imagem_atual, viewing, deletion and export all
    // read. Column 0 holds the description.
    dbgridimagens = grade("dbgridimagens", {QStringLiteral("Descrição"), QStringLiteral("Arquivo")}, imagens);
    connect(dbgridimagens, &QTableWidget::cellDoubleClicked, this, &Tfrmcadcli::btverimagemClick);
    auto* colunaImagens = new QVBoxLayout(imagens);
    colunaImagens->addWidget(dbgridimagens, 1);
    colunaImagens->addLayout(app::lado_a_lado(
        {botao(QStringLiteral("INS - Nova imagem"), "btnovaimagem", &Tfrmcadcli::btnovaimagemClick),
         botao(QStringLiteral("ENTER - Ver imagem"), "btverimagem", &Tfrmcadcli::btverimagemClick),
         botao(QStringLiteral("DEL - Apagar imagem"), "btapagarimagem", &Tfrmcadcli::btapagarimagemClick),
         botao(QStringLiteral("F2 - Editar descrição"), "bteditarimagem", &Tfrmcadcli::bteditarimagemClick),
         botao(QStringLiteral("Exportar imagem"), "btexportarimagem", &Tfrmcadcli::btexportarimagemClick)}));

    // Tab order matters elsewhere: index 0 is the form, 1 the contacts and 2 the images, as used
    // by mostrar_abas and by btsalvaClick when it switches to contacts.
    pgcontrole = new QTabWidget(this);
    pgcontrole->setObjectName(QStringLiteral("pgcontrole"));
    // The record is taller than a counter's screen: it scrolls, and the
    // save and back keys stay in sight below it.
    auto* rolagem = new QScrollArea(this);
    rolagem->setWidget(dados);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    pgcontrole->addTab(rolagem, QStringLiteral("Cadastro"));
    pgcontrole->addTab(contatos, QStringLiteral("Contatos"));
    pgcontrole->addTab(imagens, QStringLiteral("Imagens"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgcontrole, 1);
    // ESC and the Voltar button both end the dialog through reject, without saving.
    layout->addLayout(app::lado_a_lado({botao(QStringLiteral("F10 - Salvar"), "btsalva", &Tfrmcadcli::btsalvaClick),
                                        botao(QStringLiteral("ESC - Voltar"), "btvoltar", &Tfrmcadcli::reject)}));
    resize(920, 660);

    // These three fields are checked when they lose focus, via eventFilter. Other fields are
    // checked only on save or by their own buttons.
    for (QLineEdit* campo : {edtcnpj, edtie, edtlimite})
        campo->installEventFilter(this);
    // With no remote-lookup service, the three buttons that need it are marked unavailable.
    // consultas_disponiveis repeats this check when a button is still clicked.
    if (!ctx_.consultas) {
        for (const char* nome : {"btbuscacnpj", "btbuscacnpjrfb", "btbuscacep"})
            app::botao_indisponivel(*findChild<QPushButton*>(QLatin1String(nome)));
    }

    // A new record starts flagged as both customer and supplier, with the fee option on and
    // today's date. Its contacts and images tabs stay hidden until the first save gives it a code.
    if (novo_) {
        cbcliente->setChecked(true);
        cbfornecedor->setChecked(true);
        cbtaxa->setChecked(true);
        edtdatacadastro->setText(app::date_text(ctx_.clock.today()));
        mostrar_abas();
        edtprocura->setFocus();
        return;
    }
    // carregado_ is true only when the read raised no database error and actually returned a
    // record. alterar uses it to decide whether to show the dialog.
    std::optional<RegistroCliente> lido;
    carregado_ = app::guarda_erro_banco(ctx_.alerts, [&] { lido = carregar_registro(ctx_.shared, *codigo); })
        && lido.has_value();
    if (lido)
        carregar(*lido);
    edtnome->setFocus();
}

// Fills every field from r and makes the dialog edit that record. btbuscacliClick also calls it to
// switch a new entry over to an existing customer found by document.
void Tfrmcadcli::carregar(const RegistroCliente& r)
{
    novo_ = false;
    codigo_ = r.codigo;
    edtcodigo->setText(QString::number(r.codigo));
    edtid->setText(r.id);
    edtnome->setText(r.nome);
    edtfantasia->setText(r.fantasia);
    edtendereco->setText(r.endereco);
    edtnumero->setText(r.numero);
    edtcomplemento->setText(r.complemento);
    edtbairro->setText(r.bairro);
    edtreferencia->setText(r.referencia);
    edtcep->setText(r.cep);
    edtcidade->setText(r.cidade);
    edtuf->setText(r.uf);
    edtcnpj->setText(r.cnpj);
    edtie->setText(r.ie);
    edtfone->setText(r.fone);
    edtcontato->setText(r.contato);
    edtemail->setText(r.email);
    edtemail_nfe->setText(r.email_nfe);
    edtemail_financeiro->setText(r.email_financeiro);
    edtpagina->setText(r.pagina);
    // An invalid stored date shows as an empty field rather than as formatted garbage.
    edtdatacadastro->setText(r.datacadastro.isValid() ? app::date_text(r.datacadastro) : QString());
    edtdtnascim->setText(r.dtnascim.isValid() ? app::date_text(r.dtnascim) : QString());
    edtpai->setText(r.pai);
    edtmae->setText(r.mae);
    edtconjuge->setText(r.conjuge);
    edtnaturalidade->setText(r.naturalidade);
    app::mostrar_valor(edtlimite, r.limite);
    edtservico->setText(texto_inteiro(r.servico_codigo));
    edtrepresentante->setText(texto_inteiro(r.codigo_representante));
    cblimitar->setChecked(r.limitar);
    cbbloqueio->setChecked(r.bloqueio);
    cbcliente->setChecked(r.cliente);
    cbfornecedor->setChecked(r.fornecedor);
    cbtaxa->setChecked(r.servico_cobrar_taxa);
    cbalerta->setChecked(r.alerta);
    // The note file is read with a size cap. A missing, oversized or unreadable file leaves the
    // note empty instead of failing the load.
    const auto nota = ctx_.arquivos.read(caminho_observacao(r.codigo), kTamanhoMaximoObservacao);
    edtobs->setPlainText(nota ? core::text_of_shop_file(*nota) : QString());
    // Tabs are shown first, then both grids are reloaded for the codigo_ just set. This order
    // keeps them from showing the previous customer's rows.
    mostrar_abas();
    recarregar_contatos();
    recarregar_imagens();
}

// Code 0 marks an insert. btsalvaClick takes the real code and id back from r after
// gravar_registro runs.
RegistroCliente Tfrmcadcli::registro() const
{
    RegistroCliente r;
    r.codigo = novo_ ? 0 : codigo_;
    r.id = edtid->text();
    r.nome = edtnome->text();
    r.fantasia = edtfantasia->text();
    r.endereco = edtendereco->text();
    r.numero = edtnumero->text();
    r.complemento = edtcomplemento->text();
    r.bairro = edtbairro->text();
    r.referencia = edtreferencia->text();
    r.cep = edtcep->text();
    r.cidade = edtcidade->text();
    r.uf = edtuf->text();
    r.cnpj = edtcnpj->text();
    r.ie = edtie->text();
    r.fone = edtfone->text();
    r.contato = edtcontato->text();
    r.email = edtemail->text();
    r.email_nfe = edtemail_nfe->text();
    r.email_financeiro = edtemail_financeiro->text();
    r.pagina = edtpagina->text();
    // Both dates go through date_from_text. regras_datas has already cleared or reset invalid text
    // when a checked field was left.
    r.datacadastro = app::date_from_text(edtdatacadastro->text());
    r.dtnascim = app::date_from_text(edtdtnascim->text());
    r.pai = edtpai->text();
    r.mae = edtmae->text();
    r.conjuge = edtconjuge->text();
    r.naturalidade = edtnaturalidade->text();
    // Service and representative codes that are empty or not positive become absent, through
    // inteiro.
    r.limite = app::valor_campo(edtlimite);
    r.servico_codigo = inteiro(edtservico);
    r.codigo_representante = inteiro(edtrepresentante);
    r.limitar = cblimitar->isChecked();
    r.bloqueio = cbbloqueio->isChecked();
    r.cliente = cbcliente->isChecked();
    r.fornecedor = cbfornecedor->isChecked();
    r.servico_cobrar_taxa = cbtaxa->isChecked();
    r.alerta = cbalerta->isChecked();
    return r;
}

// The contacts and images tabs depend on codigo_, so they stay hidden while the record has never
// been saved.
void Tfrmcadcli::mostrar_abas()
{
    pgcontrole->setTabVisible(1, !novo_);
    pgcontrole->setTabVisible(2, !novo_);
}

// If the query fails, the list stays empty and the grid is cleared rather than left showing stale
// rows. The first row is selected so Enter and Delete have a target right away.
void Tfrmcadcli::recarregar_contatos()
{
    QList<ContatoCliente> contatos;
    app::guarda_erro_banco(ctx_.alerts, [&] { contatos = contatos_do_cliente(ctx_.shared, codigo_); });
    dbgridcontatos->setRowCount(int(contatos.size()));
    for (int i = 0; i < contatos.size(); ++i)
        linha(dbgridcontatos, i, {contatos[i].nome, contatos[i].descricao, contatos[i].telefone, contatos[i].email});
    if (!contatos.isEmpty())
        dbgridcontatos->setCurrentCell(0, 0);
}

// Works like recarregar_contatos, with the same clearing on failure and the same first-row
// selection.
void Tfrmcadcli::recarregar_imagens()
{
    QList<ImagemCliente> lista;
    app::guarda_erro_banco(ctx_.alerts, [&] { lista = imagens_do_cliente(ctx_.shared, codigo_); });
    dbgridimagens->setRowCount(int(lista.size()));
    for (int i = 0; i < lista.size(); ++i)
        linha(dbgridimagens, i, {lista[i].descricao, lista[i].arquivo});
    if (!lista.isEmpty())
        dbgridimagens->setCurrentCell(0, 0);
}

void Tfrmcadcli::recusar(QLineEdit* campo, const QString& mensagem)
{
    // Cleared first: the alert takes the focus, and leaving the field again
    // must find nothing left to refuse.
    campo->clear();
    avisar(mensagem);
    // Focus goes back to the emptied field so the user types the value again.
    campo->setFocus();
}

// Runs on every checked field exit. An invalid birth date is dropped, while an invalid or empty
// registration date falls back to today, so the record always carries one.
void Tfrmcadcli::regras_datas()
{
    if (!app::date_from_text(edtdtnascim->text()).isValid())
        edtdtnascim->clear();
    if (!app::date_from_text(edtdatacadastro->text()).isValid())
        edtdatacadastro->setText(app::date_text(ctx_.clock.today()));
}

// documento_ao_sair returns no value for an invalid document, and otherwise the text to keep,
// which replaces what was typed.
void Tfrmcadcli::edtcnpjExit()
{
    regras_datas();
    const auto documento = documento_ao_sair(edtcnpj->text());
    if (!documento) {
        recusar(edtcnpj, QStringLiteral("CNPJ / CPF inválido !!"));
        return;
    }
    edtcnpj->setText(*documento);
}

void Tfrmcadcli::edtieExit()
{
    regras_datas();
    // The state registration is checked against the UF and the document, so UF and CNPJ should be
    // filled first. Its result replaces the typed text.
    const auto inscricao = inscricao_ao_sair(edtie->text(), edtuf->text(), edtcnpj->text());
    if (!inscricao) {
        recusar(edtie, QStringLiteral("Inscrição estadual inválida para a UF !"));
        return;
    }
    edtie->setText(*inscricao);
}

// Rewrites the amount in display form and keeps the limit flag in step: any positive limit ticks
// it, and zero or below unticks it.
void Tfrmcadcli::edtlimiteExit()
{
    regras_datas();
    const double limite = app::valor_campo(edtlimite);
    app::mostrar_valor(edtlimite, limite);
    cblimitar->setChecked(limite > 0);
}

// Search order matters. An empty search jumps to the name field. Input with 11 or 14 document
// characters, the lengths of a CPF and a CNPJ, is first looked up among stored customers, and a
// hit loads that record. Otherwise, if a remote service exists, it is asked for a company, and
// finally the input is validated and copied into the CNPJ field.
void Tfrmcadcli::btbuscacliClick()
{
    const QString digitado = edtprocura->text().trimmed();
    const QString caracteres = caracteres_documento(digitado);
    if (caracteres.isEmpty()) {
        edtnome->setFocus();
        return;
    }
    if (caracteres.size() == 11 || caracteres.size() == 14) {
        std::optional<int> encontrado;
        // The lookup receives the raw typed text together with codigo_. A database error stops the
        // search before any remote query is made.
        if (!app::guarda_erro_banco(ctx_.alerts, [&] { encontrado = codigo_por_documento(ctx_.shared, digitado, codigo_); }))
            return;
        if (encontrado) {
            std::optional<RegistroCliente> pessoa;
            // Focus moves to the name field even if loading the found record failed, so the search
            // ends here either way.
            if (app::guarda_erro_banco(ctx_.alerts, [&] { pessoa = carregar_registro(ctx_.shared, *encontrado); }) && pessoa)
                carregar(*pessoa);
            edtnome->setFocus();
            return;
        }
    }
    // Any length reaches the remote query. Its result is applied only when it came back with a
    // CNPJ, the sign of a successful answer.
    if (ctx_.consultas) {
        remote::TCadastro_cliente empresa;
        ctx_.consultas->consultar_empresa_servico(caracteres, empresa);
        if (!empresa.cnpj.trimmed().isEmpty())
            preencher_empresa(empresa);
    }
    const auto documento = documento_ao_sair(caracteres);
    // An empty result is refused as well, so text with no usable document never reaches the CNPJ
    // field.
    if (!documento || documento->isEmpty()) {
        recusar(edtprocura, QStringLiteral("O conteúdo digitado não é um CNPJ ou CPF válido !"));
        return;
    }
    edtprocura->setText(*documento);
    edtcnpj->setText(*documento);
    edtnome->setFocus();
}

// Copies a remote company answer into the form, uppercased and cut to each field's length. When
// the returned CNPJ does not validate, it is kept as received rather than dropped.
void Tfrmcadcli::preencher_empresa(const remote::TCadastro_cliente& empresa)
{
    edtnome->setText(empresa.nome.toUpper().left(edtnome->maxLength()));
    edtfantasia->setText(empresa.fantasia.toUpper().left(edtfantasia->maxLength()));
    edtendereco->setText(empresa.endereco.toUpper().left(edtendereco->maxLength()));
    edtnumero->setText(empresa.numero.toUpper().left(edtnumero->maxLength()));
    edtcomplemento->setText(empresa.complemento.toUpper().left(edtcomplemento->maxLength()));
    edtbairro->setText(empresa.bairro.toUpper().left(edtbairro->maxLength()));
    edtcep->setText(core::format_cep(empresa.cep));
    edtcidade->setText(empresa.cidade.toUpper());
    edtuf->setText(empresa.uf.toUpper());
    edtcnpj->setText(documento_ao_sair(empresa.cnpj).value_or(empresa.cnpj));
    edtie->setText(core::format_inscricao_estadual(empresa.uf, empresa.ie));
    edtfone->setText(empresa.fone.toUpper().left(edtfone->maxLength()));
}

// Shows the unavailable-function notice when there is no remote service, so each lookup button can
// stop with a single check.
bool Tfrmcadcli::consultas_disponiveis()
{
    if (ctx_.consultas)
        return true;
    app::funcao_indisponivel(ctx_.alerts);
    return false;
}

// Queries by the digits of the CNPJ field plus the UF. The form changes only when the answer
// carries a CNPJ.
void Tfrmcadcli::btbuscacnpjClick()
{
    if (!consultas_disponiveis())
        return;
    remote::TCadastro_cliente empresa;
    ctx_.consultas->consultar_cnpj_sefaz(caracteres_documento(edtcnpj->text()), edtuf->text(), empresa);
    if (!empresa.cnpj.trimmed().isEmpty())
        preencher_empresa(empresa);
}

// Same as the SEFAZ lookup, but queries without a UF.
void Tfrmcadcli::btbuscacnpjrfbClick()
{
    if (!consultas_disponiveis())
        return;
    remote::TCadastro_cliente empresa;
    ctx_.consultas->consultar_cnpj_receita(caracteres_documento(edtcnpj->text()), empresa);
    if (!empresa.cnpj.trimmed().isEmpty())
        preencher_empresa(empresa);
}

void Tfrmcadcli::btbuscacepClick()
{
    if (!consultas_disponiveis())
        return;
    // The CEP is validated locally before any remote call. An invalid one is cleared and refused.
    if (!core::is_valid_cep(edtcep->text())) {
        recusar(edtcep, QStringLiteral("CEP inválido !"));
        return;
    }
    remote::TEndereco endereco;
    ctx_.consultas->consultar_cep_servico(core::digits_only(edtcep->text()), edtuf->text(), endereco);
    // A failed lookup leaves every address field as it was.
    if (!endereco.definido) {
        avisar(QStringLiteral("Endereço não encontrado para o CEP !"));
        return;
    }
    edtcep->setText(core::format_cep(endereco.cep));
    edtendereco->setText(endereco.logradouro.toUpper().left(edtendereco->maxLength()));
    edtnumero->setText(endereco.numero.toUpper().left(edtnumero->maxLength()));
    edtcomplemento->setText(endereco.complemento.toUpper().left(edtcomplemento->maxLength()));
    edtbairro->setText(endereco.bairro.toUpper().left(edtbairro->maxLength()));
    edtcidade->setText(endereco.cidade.toUpper());
    edtuf->setText(endereco.uf.toUpper());
    // Focus goes to the house number, since a postal-code lookup usually returns none.
    edtnumero->setFocus();
}

// Sets both city and UF together, then moves to the document field, which follows them on the
// form.
void Tfrmcadcli::tomar_cidade(const QString& cidade, const QString& uf)
{
    edtcidade->setText(cidade);
    edtuf->setText(uf);
    edtcnpj->setFocus();
}

// Enter in the city field looks up what was typed. A single match is taken directly, several open
// the picker filtered by that text, and no match just moves on, keeping the typed name.
void Tfrmcadcli::edtcidadeEnter()
{
    std::vector<Cidade> cidades;
    if (!app::guarda_erro_banco(ctx_.alerts, [&] { cidades = cidades_com_nome(ctx_.shared, edtcidade->text()); }))
        return;
    if (cidades.size() == 1) {
        tomar_cidade(cidades.front().cidade, cidades.front().uf);
        return;
    }
    if (cidades.size() > 1) {
        if (const auto escolhida = Tfrmbuscacidades::escolher(this, ctx_.shared, ctx_.alerts, edtcidade->text()))
            tomar_cidade(escolhida->cidade, escolhida->uf);
        return;
    }
    focusNextChild();
}

// Opens the picker with no filter. Cancelling it leaves city and UF unchanged.
void Tfrmcadcli::btcidadesClick()
{
    if (const auto escolhida = Tfrmbuscacidades::escolher(this, ctx_.shared, ctx_.alerts))
        tomar_cidade(escolhida->cidade, escolhida->uf);
}

// Save checks the name, then the document, then whether another customer has that document. If the
// user agrees to update the existing one, the dialog turns into an edit of that record. After a
// successful write, an edit closes the dialog, while a new record stays open on its contacts tab.
void Tfrmcadcli::btsalvaClick()
{
    if (edtnome->text().trimmed().isEmpty()) {
        recusar(edtnome, QStringLiteral("Falta o nome do cliente !"));
        return;
    }
    const auto documento = documento_ao_sair(edtcnpj->text());
    if (!documento) {
        recusar(edtcnpj, QStringLiteral("CNPJ / CPF inválido !!"));
        return;
    }
    edtcnpj->setText(*documento);
    std::optional<int> outro;
    // codigo_ is passed along with the document. A database error stops the save before anything
    // is written.
    if (!app::guarda_erro_banco(ctx_.alerts, [&] { outro = codigo_por_documento(ctx_.shared, *documento, codigo_); }))
        return;
    if (outro) {
        ctx_.alerts.beep();
        if (!ctx_.alerts.ask(QStringLiteral("Cliente já cadastrado. Atualizar dados ?!"))) {
            edtnome->setFocus();
            return;
        }
        // Switching to the existing code makes registro send an update, and since era_novo is
        // taken after this, the dialog closes after saving.
        novo_ = false;
        codigo_ = *outro;
    }
    const bool era_novo = novo_;
    RegistroCliente r = registro();
    if (!app::guarda_erro_banco(ctx_.alerts, [&] { gravar_registro(ctx_.shared, r, ctx_.clock.now()); }))
        return;
    codigo_ = r.codigo;
    novo_ = false;
    edtcodigo->setText(QString::number(r.codigo));
    edtid->setText(r.id);
    // The note is written after the record, so a failed write only warns and shows the file
    // location. The record itself is already saved.
    if (!ctx_.arquivos.write(caminho_observacao(r.codigo), edtobs->toPlainText().toUtf8()))
        avisar(QStringLiteral("Não foi possível gravar a observação do cliente !"),
               ctx_.arquivos.location(caminho_observacao(r.codigo)));
    if (!era_novo) {
        accept();
        return;
    }
    mostrar_abas();
    recarregar_contatos();
    recarregar_imagens();
    pgcontrole->setCurrentIndex(1);
    dbgridcontatos->setFocus();
}

// Deleting contacts or images requires the ExcluirCliente access code in the current session.
// Without it the user is warned and nothing is removed.
bool Tfrmcadcli::autorizado_a_apagar()
{
    if (ctx_.sessao.verifica_acesso(data::codigo_acesso::ExcluirCliente))
        return true;
    avisar(QStringLiteral("Usuário não autorizado a realizar a operação !!"));
    return false;
}

// Contacts need a saved customer. A non-positive code does nothing, and the editor starts from an
// empty contact.
void Tfrmcadcli::btnovocontatoClick()
{
    if (codigo_ <= 0)
        return;
    if (const auto contato = Tfrmcontato::editar(this, ctx_.alerts, {}))
        if (app::guarda_erro_banco(ctx_.alerts, [&] { gravar_contato(ctx_.shared, codigo_, *contato); }))
            recarregar_contatos();
}

// The old contact values are passed to gravar_contato along with the new ones, since the grid
// holds no key to identify the row.
void Tfrmcadcli::btalterarcontatoClick()
{
    const auto anterior = contato_atual();
    if (!anterior)
        return;
    if (const auto contato = Tfrmcontato::editar(this, ctx_.alerts, *anterior))
        if (app::guarda_erro_banco(ctx_.alerts, [&] { gravar_contato(ctx_.shared, codigo_, *contato, anterior); }))
            recarregar_contatos();
}

// The conditions run left to right, so the permission check and the confirmation are reached only
// when a row is selected.
void Tfrmcadcli::btapagarcontatoClick()
{
    const auto contato = contato_atual();
    if (!contato || !autorizado_a_apagar() || !ctx_.alerts.ask(QStringLiteral("O cadastro selecionado será excluído ?!")))
        return;
    if (app::guarda_erro_banco(ctx_.alerts, [&] { apagar_contato(ctx_.shared, codigo_, *contato); }))
        recarregar_contatos();
}

// Captures a photo, stores it through guardar_foto, and removes the local capture file whatever
// happened. The grid is reloaded before the description editor opens and again after it, so the
// new row shows first and the edited description next.
void Tfrmcadcli::btnovaimagemClick()
{
    if (codigo_ <= 0 || !Tfrmcaptura::capturar(this, ctx_))
        return;
    const QString foto = arquivo_foto_capturada(ctx_.pasta_terminal);
    std::optional<ImagemCliente> imagem;
    const bool gravou = app::guarda_erro_banco(ctx_.alerts, [&] {
        imagem = guardar_foto(ctx_.shared, ctx_.arquivos, codigo_, foto, ctx_.clock.now());
    });
    QFile::remove(foto);
    if (!gravou)
        return;
    // The database call succeeded but returned no image, which is treated as the photo not
    // reaching the data folder.
    if (!imagem) {
        avisar(QStringLiteral("Não foi possível enviar a imagem para a pasta de dados !"),
               ctx_.arquivos.location(QStringLiteral("imagens")));
        return;
    }
    recarregar_imagens();
    if (const auto descricao = Tfrmedtfoto::editar(this, imagem->descricao))
        app::guarda_erro_banco(ctx_.alerts, [&] { descrever_imagem(ctx_.shared, codigo_, imagem->arquivo, *descricao); });
    recarregar_imagens();
}

// Reads the selected image from the grid. No selection or an empty file name warns with the given
// text and returns nothing, so each image action only needs to check for a value.
std::optional<ImagemCliente> Tfrmcadcli::imagem_atual(const QString& sem_imagem)
{
    const int atual = dbgridimagens->currentRow();
    const QString arquivo = atual >= 0 ? dbgridimagens->item(atual, 1)->text().trimmed() : QString();
    if (arquivo.isEmpty()) {
        avisar(sem_imagem);
        return std::nullopt;
    }
    return ImagemCliente{dbgridimagens->item(atual, 0)->text(), arquivo};
}

// Unlike imagem_atual, this fails silently. It also returns nothing while the record has no code.
std::optional<ContatoCliente> Tfrmcadcli::contato_atual() const
{
    const int atual = dbgridcontatos->currentRow();
    if (codigo_ <= 0 || atual < 0)
        return std::nullopt;
    return ContatoCliente{dbgridcontatos->item(atual, 0)->text(), dbgridcontatos->item(atual, 1)->text(),
                          dbgridcontatos->item(atual, 2)->text(), dbgridcontatos->item(atual, 3)->text()};
}

// Always beeps. The second line is shown only when it is non-empty.
void Tfrmcadcli::avisar(const QString& texto, const QString& linha2)
{
    ctx_.alerts.beep();
    if (linha2.isEmpty())
        ctx_.alerts.message(texto);
    else
        ctx_.alerts.message(texto, linha2);
}

// Downloads the image into a temp folder under the terminal folder, creating it when needed, shows
// it, then deletes the copy once the viewer closes.
void Tfrmcadcli::btverimagemClick()
{
    const auto imagem = imagem_atual(QStringLiteral("Não existe imagem para visualizar !"));
    if (!imagem)
        return;
    const QString& arquivo = imagem->arquivo;
    const QString copia = QDir(ctx_.pasta_terminal).filePath(QStringLiteral("temp/") + arquivo);
    QDir().mkpath(QFileInfo(copia).absolutePath());
    if (!ctx_.arquivos.download(caminho_imagem(arquivo), copia)) {
        avisar(QStringLiteral("Não existe imagem para visualizar !"), arquivo);
        return;
    }
    Tfrmimagem::mostrar(this, imagem->descricao + QStringLiteral(" - ") + arquivo, copia);
    QFile::remove(copia);
}

void Tfrmcadcli::btapagarimagemClick()
{
    const auto imagem = imagem_atual(QStringLiteral("Não existe imagem para excluir !"));
    if (!imagem)
        return;
    const QString& arquivo = imagem->arquivo;
    if (!autorizado_a_apagar() || !ctx_.alerts.ask(QStringLiteral("A imagem selecionada será excluída ?!")))
        return;
    // Stays true when the database call fails, but that path returns before the value is read.
    bool arquivo_apagado = true;
    if (!app::guarda_erro_banco(ctx_.alerts,
                                [&] { arquivo_apagado = apagar_imagem(ctx_.shared, ctx_.arquivos, codigo_, arquivo); }))
        return;
    // The grid is reloaded before the file warning, since the record is already gone even if the
    // file remains.
    recarregar_imagens();
    if (!arquivo_apagado)
        avisar(QStringLiteral("A imagem saiu do cadastro, mas o arquivo não pôde ser apagado !"),
               ctx_.arquivos.location(caminho_imagem(arquivo)));
}

void Tfrmcadcli::bteditarimagemClick()
{
    const auto imagem = imagem_atual(QStringLiteral("Não existe imagem para visualizar !"));
    if (!imagem)
        return;
    if (const auto descricao = Tfrmedtfoto::editar(this, imagem->descricao))
        if (app::guarda_erro_banco(ctx_.alerts,
                                   [&] { descrever_imagem(ctx_.shared, codigo_, imagem->arquivo, *descricao); }))
            recarregar_imagens();
}

// Cancelling the save dialog, which returns an empty path, exports nothing and shows no warning.
void Tfrmcadcli::btexportarimagemClick()
{
    const auto imagem = imagem_atual(QStringLiteral("Não existe imagem para visualizar !"));
    if (!imagem)
        return;
    const QString destino = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar imagem"), imagem->arquivo,
                                                         QStringLiteral("Arquivos JPG (*.jpg)"));
    if (!destino.isEmpty() && !ctx_.arquivos.download(caminho_imagem(imagem->arquivo), destino))
        avisar(QStringLiteral("Não foi possível exportar a imagem !"), destino);
}

void Tfrmcadcli::alternar(QCheckBox* caixa)
{
    caixa->setChecked(!caixa->isChecked());
}

// Focus-out checks run only while the dialog is visible, so focus lost during closing or before
// showing triggers no validation. The event is always passed on to QDialog.
bool Tfrmcadcli::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched == edtcnpj)
            edtcnpjExit();
        else if (watched == edtie)
            edtieExit();
        else if (watched == edtlimite)
            edtlimiteExit();
    }
    return QDialog::eventFilter(watched, event);
}

// Keys that the focused widget leaves to the dialog are routed here. Enter, Insert, Delete and F2
// depend on whether a search field or a grid has focus, and the other function keys toggle their
// check boxes anywhere.
void Tfrmcadcli::keyPressEvent(QKeyEvent* event)
{
    QWidget* foco = focusWidget();
    const bool naGradeContatos = foco == dbgridcontatos;
    const bool naGradeImagens = foco == dbgridimagens;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter starts a search in the search field or the city field and acts on the selected row
        // in a grid. Anywhere else it moves to the next field, like Tab.
        if (foco == edtprocura)
            btbuscacliClick();
        else if (foco == edtcidade)
            edtcidadeEnter();
        else if (naGradeContatos)
            btalterarcontatoClick();
        else if (naGradeImagens)
            btverimagemClick();
        else
            focusNextChild();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Insert:
        if (naGradeContatos)
            btnovocontatoClick();
        else if (naGradeImagens)
            btnovaimagemClick();
        return;
    case Qt::Key_Delete:
        if (naGradeContatos)
            btapagarcontatoClick();
        else if (naGradeImagens)
            btapagarimagemClick();
        return;
    // F2 edits the description when the images grid has focus and toggles the credit limit
    // everywhere else.
    case Qt::Key_F2:
        if (naGradeImagens)
            bteditarimagemClick();
        else
            alternar(cblimitar);
        return;
    case Qt::Key_F3:
        alternar(cbbloqueio);
        return;
    case Qt::Key_F5:
        alternar(cbcliente);
        return;
    case Qt::Key_F6:
        alternar(cbfornecedor);
        return;
    case Qt::Key_F7:
        alternar(cbtaxa);
        return;
    case Qt::Key_F10:
        btsalvaClick();
        return;
    // Only Ctrl+A toggles the reminder. A plain A falls through to the base handler.
    case Qt::Key_A:
        if (event->modifiers() & Qt::ControlModifier) {
            alternar(cbalerta);
            return;
        }
        break;
    default:
        break;
    }
    // Keys not handled above, along with plain A, go to QDialog's default handling.
    QDialog::keyPressEvent(event);
}

} // namespace kv::customers
