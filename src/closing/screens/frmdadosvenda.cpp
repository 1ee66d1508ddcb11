/*
 * A dialog that edits the sale's closing data: the customer who receives the NFC-e, four
 * identifiers, the delivery address, the seller and a service. At construction the fields are
 * filled from the sale and the session. While editing, lookups by code, the search hooks and the
 * address hook refill them. `accept` passes everything as one `DadosVenda` to
 * `confirmar_dados_venda`, whose result decides whether the dialog closes. `editar` copies the
 * sale before showing the dialog and puts the copy back when the dialog is not accepted.
 */
#include "closing/screens/frmdadosvenda.h"

#include "ui/campos_entrada.h"
#include "ui/funcao_indisponivel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::closing {

Tfrmdadosvenda::Tfrmdadosvenda(ContextoDados& ctx, sale::EstadoVenda& venda, QWidget* parent)
    : JanelaDados(parent), ctx_(ctx), venda_(venda), edtcodigocli(app::campo_digitos("edtcodigocli", this, 20)),
      edtnome(app::campo_texto("edtnome", this, 40)), edtcnpj(app::campo_texto("edtcnpj", this, 20)),
      edtie(app::campo_texto("edtie", this, 20)), edtendereco(app::campo_texto("edtendereco", this, 50)),
      edtnumero(app::campo_digitos("edtnumero", this, 10)), edtcomplemento(app::campo_texto("edtcomplemento", this, 10)),
      edtbairro(app::campo_texto("edtbairro", this, 30)), edtcep(app::campo_digitos("edtcep", this, 9)),
      edtcidade(app::campo_texto("edtcidade", this, 30)), edtuf(app::campo_texto("edtuf", this, 2)),
      edtfone(app::campo_texto("edtfone", this, 50)), edtemail(app::campo_email("edtemail", this, 60)),
      edtid{app::campo_texto("edtid1", this, 60), app::campo_texto("edtid2", this, 60), app::campo_texto("edtid3", this, 60),
            app::campo_texto("edtid4", this, 60)},
      lbid{new QLabel(this), new QLabel(this), new QLabel(this), new QLabel(this)},
      edtenderecoentrega(app::campo_texto("edtenderecoentrega", this, 60)),
      edtbairroentrega(app::campo_texto("edtbairroentrega", this, 30)),
      edtcidadeentrega(app::campo_texto("edtcidadeentrega", this, 30)),
      edtobsentrega(app::campo_texto("edtobsentrega", this, 60)), edtvendedor(app::campo_digitos("edtvendedor", this, 9)),
      lbnomevendedor(new QLabel(this)), edtservico(app::campo_digitos("edtservico", this, 9)),
      edtdescservico(app::campo_texto("edtdescservico", this, 40)), edtvlservico(app::campo_valor("edtvlservico", this))
{
    setObjectName(QStringLiteral("frmdadosvenda"));
    setWindowTitle(QStringLiteral("Dados para encerramento de venda"));
    lbnomevendedor->setObjectName(QStringLiteral("lbnomevendedor"));
    auto* btbuscacli = app::botao_tecla(QStringLiteral("..."), "btbuscacli", this);
    auto* btcarregar = app::botao_tecla(QStringLiteral("F7 - Carregar do cadastro"), "btcarregar", this);
    auto* btconsultacep = app::botao_tecla(QStringLiteral("F10 - Consultar endereço"), "btconsultacep", this);
    auto* btlimpar = app::botao_tecla(QStringLiteral("&Limpar dados do cliente"), "btlimpar", this);
    auto* btbuscaservico = app::botao_tecla(QStringLiteral("..."), "btbuscaservico", this);
    connect(btbuscacli, &QPushButton::clicked, this, &Tfrmdadosvenda::btbuscacliClick);
    connect(btcarregar, &QPushButton::clicked, this, &Tfrmdadosvenda::btcarregarClick);
    connect(btconsultacep, &QPushButton::clicked, this, &Tfrmdadosvenda::btconsultacepClick);
    // Without the address hook the button is marked unavailable; F10 still reaches
    // `btconsultacepClick`, which reports that.
    if (!ctx_.consultarEndereco)
        app::botao_indisponivel(*btconsultacep);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmdadosvenda::btlimparClick);
    connect(btbuscaservico, &QPushButton::clicked, this, &Tfrmdadosvenda::btbuscaservicoClick);

    auto* cliente = new QFormLayout;
    cliente->addRow(QStringLiteral("F2 - Cliente"), app::lado_a_lado({edtcodigocli, btbuscacli, btlimpar}));
    cliente->addRow(QStringLiteral("F8 - Nome"), edtnome);
    cliente->addRow(QStringLiteral("CPF / CNPJ"), app::lado_a_lado({edtcnpj, new QLabel(QStringLiteral("I.E."), this), edtie}));
    cliente->addRow(QStringLiteral("Endereço"), app::lado_a_lado({edtendereco, new QLabel(QStringLiteral("Nº"), this), edtnumero}));
    cliente->addRow(QStringLiteral("Complemento"), app::lado_a_lado({edtcomplemento, new QLabel(QStringLiteral("Bairro"), this),
                                                          edtbairro}));
    cliente->addRow(QStringLiteral("CEP"), app::lado_a_lado({edtcep, btconsultacep}));
    cliente->addRow(QStringLiteral("Cidade"), app::lado_a_lado({edtcidade, new QLabel(QStringLiteral("UF"), this), edtuf}));
    cliente->addRow(QStringLiteral("Telefone"), edtfone);
    cliente->addRow(QStringLiteral("E-mail NF-e"), edtemail);
    auto* ids = new QFormLayout;
    // Each identifier's caption comes from `ctx.idpdv`, and each label is named "id1" to "id4".
    for (int i = 0; i < 4; ++i) {
        lbid[i]->setObjectName(QStringLiteral("id%1").arg(i + 1));
        lbid[i]->setText(ctx_.idpdv[i]);
        ids->addRow(lbid[i], edtid[i]);
    }
    auto* entrega = new QFormLayout;
    entrega->addRow(QStringLiteral("F3 - Endereço de entrega"), app::lado_a_lado({edtenderecoentrega, btcarregar}));
    entrega->addRow(QStringLiteral("Bairro"), edtbairroentrega);
    entrega->addRow(QStringLiteral("Cidade"), edtcidadeentrega);
    entrega->addRow(QStringLiteral("Obs."), edtobsentrega);
    auto* outros = new QFormLayout;
    outros->addRow(QStringLiteral("F6 - Vendedor"), app::lado_a_lado({edtvendedor, lbnomevendedor}));
    outros->addRow(QStringLiteral("F9 - Serviço"), app::lado_a_lado({edtservico, btbuscaservico, edtdescservico, edtvlservico}));

    auto* layout = new QVBoxLayout(this);
    // Wraps each form layout in a titled group box and stacks the boxes in the main layout.
    const auto grupo = [this, layout](const QString& titulo, QLayout* conteudo) {
        auto* caixa = new QGroupBox(titulo, this);
        caixa->setLayout(conteudo);
        layout->addWidget(caixa);
    };
    grupo(QStringLiteral("Cliente / Destinatário da NFC-e"), cliente);
    grupo(QStringLiteral("F5 - Identificadores"), ids);
    grupo(QStringLiteral("Entrega"), entrega);
    grupo(QStringLiteral("Vendedor e serviço"), outros);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - OK")).row);

    ordem({edtcodigocli, edtnome, edtcnpj, edtie, edtendereco, edtnumero, edtcomplemento, edtbairro, edtcep, edtcidade,
           edtuf, edtfone, edtemail, edtid[0], edtid[1], edtid[2], edtid[3], edtenderecoentrega, edtbairroentrega,
           edtcidadeentrega, edtobsentrega, edtvendedor, edtservico, edtdescservico, edtvlservico});
    // Enter on these three code fields looks up the typed code instead of just moving on.
    aoEnter(edtcodigocli, [this] { cliente_enter(); });
    aoEnter(edtservico, [this] { servico_enter(); });
    aoEnter(edtvendedor, [this] { vendedor_enter(); });
    // Most function keys jump to the section named in their caption; F7 and F10 run their buttons'
    // handlers.
    aoTecla(Qt::Key_F2, [this] { focar(edtcodigocli); });
    aoTecla(Qt::Key_F3, [this] { focar(edtenderecoentrega); });
    aoTecla(Qt::Key_F5, [this] { focar(edtid[0]); });
    aoTecla(Qt::Key_F6, [this] { focar(edtvendedor); });
    aoTecla(Qt::Key_F7, [this] { btcarregarClick(); });
    aoTecla(Qt::Key_F8, [this] { focar(edtnome); });
    aoTecla(Qt::Key_F9, [this] { focar(edtservico); });
    aoTecla(Qt::Key_F10, [this] { btconsultacepClick(); });

    // What the sale already has.
    for (int i = 0; i < 4; ++i)
        edtid[i]->setText(venda_.Venda_ID[i]);
    edtenderecoentrega->setText(venda_.enderecoentrega);
    edtbairroentrega->setText(venda_.bairroentrega);
    edtcidadeentrega->setText(venda_.cidadeentrega);
    edtobsentrega->setText(venda_.obsentrega);
    // The seller starts as the session's seller; a code of 0 shows both the code and the name
    // blank.
    mostrar_vendedor(ctx_.sessao.vendedor(), ctx_.sessao.nome_vendedor());
    // The walk-in consumer shows as no customer, the code field waiting.
    const int codigo = venda_.codigo_cliente() > 0 ? venda_.codigo_cliente() : ctx_.consumidor;
    // Only a customer other than the consumer is loaded. For example, with `consumidor` 1 and no
    // customer on the sale, `codigo` is 1 and the customer fields stay empty. A code missing from
    // the registry also leaves them empty.
    if (codigo != ctx_.consumidor) {
        if (const std::optional<ClienteDados> atual = ler_cliente_dados(ctx_.shared, codigo))
            mostrar_cliente(*atual);
    }
    // A stored service code above 0 is shown with the description and value kept on the sale, not
    // re-read from the table.
    mostrar_servico(venda_.terminal_codigo_servico > 0
                       ? std::optional<ServicoVenda>(ServicoVenda{venda_.terminal_codigo_servico,
                                                                  venda_.terminal_descricao_servico,
                                                                  venda_.terminal_valor_servico})
                       : std::nullopt);
    if (edtcodigocli->text().isEmpty())
        focar(edtcodigocli);
    else
        setFocus();  // Enter confirms at once
}

void Tfrmdadosvenda::mostrar_cliente(const ClienteDados& cliente)
{
    const sale::CadastroCliente& c = cliente.cadastro;
    edtcodigocli->setText(QString::number(c.codigo));
    edtnome->setText(c.nome);
    edtcnpj->setText(c.cnpj);
    edtie->setText(c.ie);
    edtendereco->setText(c.endereco);
    edtnumero->setText(c.numero);
    edtcomplemento->setText(c.complemento);
    edtbairro->setText(c.bairro);
    edtcep->setText(c.cep);
    edtcidade->setText(c.cidade);
    edtuf->setText(c.uf);
    edtfone->setText(c.fone);
    edtemail->setText(c.email);
    // Loading a customer also replaces the service fields with that customer's service, and blanks
    // them when the customer has none.
    mostrar_servico(cliente.servico);
}

void Tfrmdadosvenda::mostrar_servico(const std::optional<ServicoVenda>& servico)
{
    edtservico->setText(servico ? QString::number(servico->codigo) : QString());
    edtdescservico->setText(servico ? servico->descricao : QString());
    // Without a service, the value field shows 0.
    app::mostrar_valor(edtvlservico, servico ? servico->valor : 0);
}

void Tfrmdadosvenda::mostrar_vendedor(int codigo, const QString& nome)
{
    // Codes of 0 or below blank both the code and the name.
    edtvendedor->setText(codigo > 0 ? QString::number(codigo) : QString());
    lbnomevendedor->setText(codigo > 0 ? nome : QString());
}

void Tfrmdadosvenda::cliente_enter()
{
    // Enter on an empty code opens the customer search.
    if (edtcodigocli->text().isEmpty()) {
        btbuscacliClick();
        return;
    }
    const std::optional<ClienteDados> cliente = ler_cliente_dados(ctx_.shared, edtcodigocli->text().toInt());
    // An unknown code clears only the code and the name, with focus kept on the code; the other
    // customer fields keep what they held.
    if (!cliente) {
        ctx_.alerts.message(kCadastroNaoEncontrado);
        edtcodigocli->clear();
        edtnome->clear();
        focar(edtcodigocli);
        return;
    }
    mostrar_cliente(*cliente);
    proximo(edtcodigocli);
}

void Tfrmdadosvenda::btbuscacliClick()
{
    // Without the search hook this acts as a cancelled search. The current code, 0 when the field
    // is empty, is where the search starts.
    const std::optional<int> codigo =
        ctx_.buscarCliente ? ctx_.buscarCliente(this, edtcodigocli->text().toInt()) : std::nullopt;
    if (!codigo)
        return;
    const std::optional<ClienteDados> cliente = ler_cliente_dados(ctx_.shared, *codigo);
    if (!cliente)
        return;
    mostrar_cliente(*cliente);
    // Unlike typing a code, choosing through the search writes the customer straight into the
    // sale; `editar` undoes this on cancel.
    venda_.Venda_Codigo_Cliente = QString::number(*codigo);
    venda_.nomeCliente = cliente->cadastro.nome;
    focar(edtnome);
}

void Tfrmdadosvenda::btcarregarClick()
{
    // With no code, the search runs first; if the code is still empty afterwards, nothing is
    // loaded.
    if (edtcodigocli->text().isEmpty())
        btbuscacliClick();
    if (edtcodigocli->text().isEmpty())
        return;
    const std::optional<ClienteDados> cliente = ler_cliente_dados(ctx_.shared, edtcodigocli->text().toInt());
    if (!cliente)
        return;
    // The delivery fields take the address derived from the registry, upper-cased.
    const EnderecoEntrega entrega = entrega_do_cadastro(cliente->cadastro);
    edtenderecoentrega->setText(entrega.endereco.toUpper());
    edtbairroentrega->setText(entrega.bairro.toUpper());
    edtcidadeentrega->setText(entrega.cidade.toUpper());
    edtobsentrega->setText(entrega.obs.toUpper());
    focar(edtenderecoentrega);
}

void Tfrmdadosvenda::btconsultacepClick()
{
    if (!ctx_.consultarEndereco) {
        app::funcao_indisponivel(ctx_.alerts);
        return;
    }
    const std::optional<sale::CadastroCliente> endereco =
        ctx_.consultarEndereco(this, edtcep->text().trimmed(), edtuf->text().trimmed());
    // No result, or a result without a postal code, leaves every field as it was.
    if (!endereco || endereco->cep.isEmpty()) {
        focar(edtcep);
        return;
    }
    edtcep->setText(endereco->cep);
    edtendereco->setText(endereco->endereco.toUpper());
    edtbairro->setText(endereco->bairro.toUpper());
    edtcidade->setText(endereco->cidade.toUpper());
    edtuf->setText(endereco->uf.toUpper());
    focar(edtnumero);
}

// Only the customer fields are cleared; the identifiers, delivery, seller and service stay.
void Tfrmdadosvenda::btlimparClick()
{
    for (QLineEdit* campo : {edtcodigocli, edtnome, edtcnpj, edtie, edtendereco, edtnumero, edtcomplemento, edtbairro,
                             edtcep, edtcidade, edtuf, edtfone, edtemail})
        campo->clear();
    focar(edtcodigocli);
}

void Tfrmdadosvenda::servico_enter()
{
    const int codigo = edtservico->text().toInt();
    // Code 0 covers both an empty field and a typed "0". An empty field opens the service search.
    // A "0" clears the service, which also empties the code field, so focus then moves on. A
    // search that set a code has already moved focus through the nested `servico_enter` call, so
    // the check below finds the field filled and does nothing.
    if (codigo == 0) {
        if (edtservico->text().isEmpty())
            btbuscaservicoClick();
        else
            mostrar_servico(std::nullopt);
        if (edtservico->text().isEmpty())
            proximo(edtservico);
        return;
    }
    // An unknown code is reported and blanks the service fields, with focus kept on the code. A
    // found service moves focus to its value.
    const std::optional<ServicoVenda> servico = ler_servico(ctx_.shared, codigo);
    if (!servico)
        ctx_.alerts.message(kCadastroNaoEncontrado);
    mostrar_servico(servico);
    focar(servico ? edtvlservico : edtservico);
}

void Tfrmdadosvenda::btbuscaservicoClick()
{
    // Without the hook, the search counts as cancelled.
    const std::optional<int> codigo = ctx_.buscarServico ? ctx_.buscarServico(this) : std::nullopt;
    if (!codigo)
        return;
    edtservico->setText(QString::number(*codigo));
    // Reuses the Enter path, so a chosen code is looked up and shown exactly like a typed one.
    servico_enter();
}

void Tfrmdadosvenda::vendedor_enter()
{
    std::optional<data::Funcionario> vendedor;
    // An empty code opens the employee search, positioned on the session's seller. A typed code is
    // checked against the operator directory.
    if (edtvendedor->text().isEmpty()) {
        vendedor = escolher_funcionario(this, ctx_, ctx_.sessao.vendedor());
    } else {
        const int codigo = edtvendedor->text().toInt();
        if (const std::optional<QString> nome = data::OperatorDirectory(ctx_.shared).nome(codigo))
            vendedor = data::Funcionario{codigo, *nome};
        else
            ctx_.alerts.message(kCadastroNaoEncontrado);
    }
    // A failed lookup or a cancelled search blanks the seller fields and keeps focus on the code.
    mostrar_vendedor(vendedor ? vendedor->codigo : 0, vendedor ? vendedor->nome : QString());
    if (vendedor)
        proximo(edtvendedor);
    else
        focar(edtvendedor);
}

DadosVenda Tfrmdadosvenda::dados() const
{
    DadosVenda d;
    // Empty numeric fields become 0 through `toInt`.
    d.codigo_cliente = edtcodigocli->text().toInt();
    d.cliente.nome = edtnome->text().trimmed();
    d.cliente.cnpj = edtcnpj->text().trimmed();
    d.cliente.ie = edtie->text().trimmed();
    d.cliente.endereco = edtendereco->text().trimmed();
    d.cliente.numero = edtnumero->text().trimmed();
    d.cliente.complemento = edtcomplemento->text().trimmed();
    d.cliente.bairro = edtbairro->text().trimmed();
    d.cliente.cep = edtcep->text().trimmed();
    d.cliente.cidade = edtcidade->text().trimmed();
    d.cliente.uf = edtuf->text().trimmed();
    d.cliente.fone = edtfone->text().trimmed();
    d.cliente.email = edtemail->text().trimmed();
    for (int i = 0; i < 4; ++i)
        d.ids[i] = edtid[i]->text().trimmed();
    d.entrega = {edtenderecoentrega->text().trimmed(), edtbairroentrega->text().trimmed(),
                 edtcidadeentrega->text().trimmed(), edtobsentrega->text().trimmed()};
    d.servico = {edtservico->text().toInt(), edtdescservico->text().trimmed(), app::valor_campo(edtvlservico)};
    d.vendedor = edtvendedor->text().toInt();
    // The seller's name is taken from the label, which only a found seller fills.
    d.nome_vendedor = lbnomevendedor->text();
    return d;
}

void Tfrmdadosvenda::accept()
{
    // `confirmar_dados_venda` checks the data against the sale and the session; only `Confirmado`
    // closes the dialog.
    switch (confirmar_dados_venda(ctx_.shared, dados(), venda_, ctx_.sessao)) {
    case ResultadoDados::Confirmado:
        JanelaDados::accept();
        return;
    case ResultadoDados::SemCliente:
        // With no customer, a blank seller is first refilled from the session, and then the
        // message is shown.
        if (edtvendedor->text().isEmpty())
            mostrar_vendedor(ctx_.sessao.vendedor(), ctx_.sessao.nome_vendedor());
        ctx_.alerts.message(kSelecioneCliente);
        break;
    case ResultadoDados::ClienteInexistente:
        ctx_.alerts.message(kCadastroNaoEncontrado);
        break;
    // A bad document sends focus to the CPF/CNPJ field rather than the customer code.
    case ResultadoDados::DocumentoInvalido:
        ctx_.alerts.beep();
        ctx_.alerts.message(kCpfInvalido);
        focar(edtcnpj);
        return;
    }
    // The missing-customer and unknown-customer cases end here, with focus on the customer code.
    focar(edtcodigocli);
}

bool Tfrmdadosvenda::editar(QWidget* parent, ContextoDados& ctx, sale::EstadoVenda& venda)
{
    // The customer search writes the sale's customer at once; "ESC - Voltar"
    // closes without saving anything.
    const sale::EstadoVenda antes = venda;
    // The dialog edits the sale in place through its reference.
    Tfrmdadosvenda janela(ctx, venda, parent);
    if (janela.exec() == QDialog::Accepted)
        return true;
    // Putting back the whole copy also undoes the customer that a search may have written.
    venda = antes;
    return false;
}

} // namespace kv::closing
