/*
 * Runs the window shown after a sale is recorded, where letters print the sale's documents, issue,
 * reprint, e-mail or reset its NFC-e, hand it to the NF-e program, or e-mail the sale. The kBotoes
 * table drives both the button grid and the teclas_ letter map. A click or letter goes through
 * executar, which refuses while another action runs or when disponivel says no, then dispatches on
 * the button's Tipo. emailNfce_ records whether an NFC-e file exists to e-mail. apos_documento
 * closes the window after a document when the terminal asks for it. For a sale just closed, the
 * first show can print E and issue N on its own.
 */
#include "closing/screens/frmfimvenda.h"

#include "closing/entrega_nfe.h"
#include "core/numbers.h"
#include "data/operators/codigos_acesso.h"
#include "platform/text_printer.h"
#include "ui/campos_entrada.h"
#include "ui/funcao_indisponivel.h"
#include "ui/guarda_erro_banco.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace kv::closing {

// What a letter does: print a document of the sale, issue or print its
// NFC-e, hand it to the NF-e program, or wait for the window a later version
// brings (the sale's e-mail, the sales browser, the delivery address of a
// recorded sale).
struct Tfrmfimvenda::Botao {
    // Tipo alone decides both whether a button is available in disponivel and what it does in
    // executar_acao.
    enum Tipo { Documento, Nfce, NfceSemImprimir, EmailNfce, EmailNfe, EmailVenda, Nfe, ResetNfce, Indisponivel };
    QChar tecla;         // null: the button alone
    // This is null for every type except Documento, and Documento buttons pass it to
    // documentos.oferece and documentos.imprimir.
    QChar documento;     // the letter the documents know it by
    const char* nome;
    const char* dica;
    Tipo tipo;
    bool oculto = false;
};

namespace {

using B = Tfrmfimvenda;

// Keys O, P and Q press the buttons whose hints carry Q, O and P.
const std::array kBotoes = {
    B::Botao{'A', 'A', "btA", "A - Comprovante gráfico padrão", B::Botao::Documento},
    B::Botao{'B', 'B', "btB", "B - Comprovante gráfico simplificado", B::Botao::Documento},
    B::Botao{'C', 'C', "btC", "C - Comprovante Gráfico com canhoto", B::Botao::Documento},
    B::Botao{QChar(), 'W', "btW", "Comprovante Gráfico com canhoto Letra Maior", B::Botao::Documento},
    B::Botao{'D', QChar(), "btD", "D - NF-e - Nota Fiscal Eletrônica", B::Botao::Nfe},
    B::Botao{'E', 'E', "btE", "E - Comprovante 80mm Texto", B::Botao::Documento},
    B::Botao{'F', 'F', "btF", "F - Comprovante com composição", B::Botao::Documento},
    B::Botao{'G', 'G', "btG", "G - Recibo de devolução grafico", B::Botao::Documento},
    B::Botao{'H', 'H', "btH", "H - Recibo de devolução 80mm", B::Botao::Documento},
    B::Botao{'I', QChar(), "btI", "I - Emitir NFC-e sem imprimir", B::Botao::NfceSemImprimir, true},
    B::Botao{'J', 'J', "btJ", "J - Guia de entrega 80mm", B::Botao::Documento},
    B::Botao{'K', 'K', "btK", "K - Vale compras 80mm", B::Botao::Documento},
    B::Botao{'L', 'L', "btL", "L - Vale compras gráfico", B::Botao::Documento},
    B::Botao{'M', QChar(), "btM", "M - Enviar Email da NFe", B::Botao::EmailNfe},
    B::Botao{'N', QChar(), "btN", "N - NFC-e - Nota a consumidor", B::Botao::Nfce},
    B::Botao{'O', 'O', "btO", "Q - Ticket retirada", B::Botao::Documento},
    B::Botao{'P', 'P', "btP", "O - Guia de Entrega gráfico", B::Botao::Documento},
    B::Botao{'Q', QChar(), "btQ", "P - Editar endereço de entrega", B::Botao::Indisponivel, true},
    B::Botao{'R', 'R', "btR", "R - Comprovante 80mm - s/Desconto", B::Botao::Documento},
    B::Botao{'S', 'S', "btS", "S - Carnê de pagamento", B::Botao::Documento},
    B::Botao{'T', 'T', "btT", "T - Comprovante de pagamento", B::Botao::Documento},
    B::Botao{'U', QChar(), "btU", "U - Enviar Email NFCe", B::Botao::EmailNfce},
    B::Botao{'X', QChar(), "btX", "X - Enviar email da venda", B::Botao::EmailVenda},
    B::Botao{'Z', QChar(), "btZ", "Z - Ver Receita", B::Botao::Indisponivel},
    B::Botao{QChar(), QChar(), "btresetnfce", "Limpar NFCe da receita (Resetar NFCe)", B::Botao::ResetNfce},
};

// The title is replaced by kProcessandoNfce while an NFC-e is sent, and is put back afterwards.
const QString kTitulo = QStringLiteral("RECEITA REALIZADA");
const QString kProcessandoNfce = QStringLiteral("Processando NFCe...");
const QString kJaEmitidaReimprimir = QStringLiteral("Já foi emitida NFCe para esta receita. Reimprimir DANFCE ?!");
const QString kJaEmitida = QStringLiteral("Já foi emitida NFCe para esta receita !");
const QString kNaoTransmitida = QStringLiteral("Não foi possível transmitir a NFCe");
const QString kOutraVia = QStringLiteral("Deseja imprimir outra via?");
const QString kSemEmailNfce = QStringLiteral("Não é possível enviar email sem a emissão da NFCe !!");
const QString kSemEmailNfe = QStringLiteral("Não é possível enviar email sem a emissão da NFe !!");
const QString kResetNaoAutorizado = QStringLiteral("(246) Não autorizado !");
const QString kResetar = QStringLiteral("A NFCe definida para esta receita será resetada !");

// A contingency issue counts as issued: its DANFCE is printed and its e-mail is allowed.
bool emitida(const fiscal::TRetorno_NFe_Sefaz& r)
{
    return r.retorno == fiscal::Retorno::Autorizada || r.retorno == fiscal::Retorno::Contingencia;
}

} // namespace

// Reads the first row of the path table. With no row, the ConfiguracaoFimVenda defaults are kept.
ConfiguracaoFimVenda le_configuracao_fim_venda(data::Connection& local)
{
    ConfiguracaoFimVenda config;
    const std::optional<data::Row> path = local.query_row(
        QStringLiteral("select KV_Imprimir_Cupom_Automatico,KV_Emitir_NFCe_Automatico,KV_Fechar_Tela_Documentos,"
                       "nfce_preview,nfce_segunda_via,KV_Programa_NFe from path"));
    if (!path)
        return config;
    config.imprimirCupomAutomatico = path->toBool(QStringLiteral("KV_Imprimir_Cupom_Automatico"));
    config.emitirNfceAutomatico = path->toBool(QStringLiteral("KV_Emitir_NFCe_Automatico"));
    config.fecharTelaDocumentos = path->toBool(QStringLiteral("KV_Fechar_Tela_Documentos"));
    config.nfcePreview = path->toBool(QStringLiteral("nfce_preview"));
    config.nfceSegundaVia = path->toBool(QStringLiteral("nfce_segunda_via"));
    config.programaNfe = path->toString(QStringLiteral("KV_Programa_NFe"));
    return config;
}

// operando_venda_ is true only when payment figures are given, as apos_fechamento does. Only that
// case shows the payment panel and runs the automatic receipt and NFC-e.
Tfrmfimvenda::Tfrmfimvenda(ContextoFimVenda contexto, qint64 numero_cupom, std::optional<PagamentoDaVenda> pagamento,
                           QWidget* parent)
    : QDialog(parent), ctx_(contexto), numero_cupom_(numero_cupom), operando_venda_(pagamento.has_value())
{
    setWindowTitle(QStringLiteral("Venda finalizada"));
    setModal(true);
    montar_tela(pagamento);
}

void Tfrmfimvenda::montar_tela(const std::optional<PagamentoDaVenda>& pagamento)
{
    lbtitulo = new QLabel(kTitulo, this);
    lbtitulo->setObjectName(QStringLiteral("lbtitulo"));
    lbtitulo->setAlignment(Qt::AlignCenter);
    auto* lbnumero = new QLabel(QStringLiteral("Venda Nr. %1").arg(numero_cupom_), this);
    lbnumero->setObjectName(QStringLiteral("lbnumero"));

    auto* grade = new QGridLayout;
    int posicao = 0;
    for (const Botao& botao : kBotoes) {
        QPushButton* bt = criar_botao(botao);
        if (!botao.oculto) {
            grade->addWidget(bt, posicao / 3, posicao % 3);
            ++posicao;
        }
        if (!botao.tecla.isNull())
            teclas_.insert(botao.tecla, &botao);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbtitulo);
    layout->addWidget(lbnumero);
    // The three read-only payment figures are shown only for a sale just closed.
    if (pagamento) {
        auto* pn_pagamento = new QFrame(this);
        pn_pagamento->setObjectName(QStringLiteral("pn_pagamento"));
        auto* valores = new QFormLayout(pn_pagamento);
        const auto campo = [&](const char* nome, const char* rotulo, double valor) {
            QLineEdit* edit = app::campo_valor(nome, pn_pagamento, true);
            edit->setText(core::format_number(valor, core::NumberRule::Dec2));
            edit->setFocusPolicy(Qt::NoFocus);
            valores->addRow(QString::fromUtf8(rotulo), edit);
        };
        campo("edtvltotal", "Valor total da venda R$", pagamento->total);
        campo("edtpagamento", "Pagamentos R$", pagamento->pagamentos);
        campo("edttroco", "Troco R$", pagamento->troco);
        layout->addWidget(pn_pagamento);
    }
    layout->addLayout(grade);
    btfim = new QPushButton(QStringLiteral("ENTER / ESC - FIM"), this);
    btfim->setObjectName(QStringLiteral("btfim"));
    btfim->setAutoDefault(false);
    connect(btfim, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(btfim);
    btfim->setFocus();
}

// An unavailable button is still created and marked by botao_indisponivel. Its click still goes
// through executar, which checks again and shows the unavailable-function message. The lambda
// holds a reference into the static table.
QPushButton* Tfrmfimvenda::criar_botao(const Botao& botao)
{
    auto* bt = new QPushButton(QString::fromUtf8(botao.dica), this);
    bt->setObjectName(QLatin1String(botao.nome));
    bt->setToolTip(bt->text());
    // The letters are read on the close button: the others never take the focus.
    bt->setFocusPolicy(Qt::NoFocus);
    bt->setAutoDefault(false);
    if (botao.oculto)
        bt->hide();
    if (!disponivel(botao))
        app::botao_indisponivel(*bt);
    connect(bt, &QPushButton::clicked, this, [this, &botao] { executar(botao); });
    return bt;
}

void Tfrmfimvenda::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    btfim->setFocus();
    if (ctx_.nfce)
        app::guarda_erro_banco(ctx_.alerts, [&] { emailNfce_ = ctx_.nfce->situacao(numero_cupom_).xmlGuardado; });
    // Once per window, not again when it comes back from a child window;
    // after the event loop runs, so that a document that closes the window
    // closes a window already shown.
    if (!operando_venda_ || imprimiu_)
        return;
    imprimiu_ = true;
    QTimer::singleShot(0, this, [this] {
        if (ctx_.configuracao.imprimirCupomAutomatico)
            pressionar(QLatin1Char('E'));
        // The receipt may have closed the window (KV_Fechar_Tela_Documentos).
        if (ctx_.configuracao.emitirNfceAutomatico && isVisible())
            pressionar(QLatin1Char('N'));
    });
}

// The letter is upper-cased, so a lower-case key matches. A letter with no entry in teclas_ gives
// nullptr and does nothing.
void Tfrmfimvenda::pressionar(QChar letra)
{
    const Botao* botao = teclas_.value(letra.toUpper());
    if (botao)
        executar(*botao);
}

// ocupado_ rejects a second action that starts while one still runs, for example a key read by an
// event loop inside a question or print call. The close button is disabled for that time and gets
// the focus back afterwards.
void Tfrmfimvenda::executar(const Botao& botao)
{
    if (ocupado_) {
        ctx_.alerts.beep();
        ctx_.alerts.message(kTenhaPaciencia);
        return;
    }
    if (!disponivel(botao)) {
        app::funcao_indisponivel(ctx_.alerts);
        return;
    }
    ocupado_ = true;
    btfim->setEnabled(false);
    executar_acao(botao);
    ocupado_ = false;
    btfim->setEnabled(true);
    btfim->setFocus();
}

// Indisponivel falls out of the switch and is never available. An NF-e e-mail always counts as
// available, so pressing M reaches its explanation message.
bool Tfrmfimvenda::disponivel(const Botao& botao) const
{
    switch (botao.tipo) {
    case Botao::Documento:
        return ctx_.documentos.oferece(botao.documento);
    case Botao::Nfce:
    case Botao::NfceSemImprimir:
    case Botao::EmailNfce:
    case Botao::ResetNfce:
        return ctx_.nfce != nullptr;
    case Botao::Nfe:
        return ctx_.launcher != nullptr;
    case Botao::EmailNfe:
        return true;
    case Botao::EmailVenda:
        return static_cast<bool>(ctx_.email_venda);
    case Botao::Indisponivel:
        break;
    }
    return false;
}

void Tfrmfimvenda::executar_acao(const Botao& botao)
{
    switch (botao.tipo) {
    case Botao::Documento:
        imprimir(botao.documento);
        return;
    case Botao::Nfce:
        emitir_nfce();
        return;
    case Botao::NfceSemImprimir:
        emitir_nfce_sem_imprimir();
        return;
    case Botao::EmailNfce:
        email_nfce();
        return;
    case Botao::EmailNfe:
        // The NF-e is issued by a program of its own: this window never
        // knows of one, so its e-mail is never offered.
        ctx_.alerts.message(kSemEmailNfe);
        return;
    case Botao::EmailVenda:
        app::guarda_erro_banco(ctx_.alerts, [&] { ctx_.email_venda(this, numero_cupom_); });
        return;
    case Botao::Nfe:
        entregar_nfe();
        return;
    case Botao::ResetNfce:
        resetar_nfce();
        return;
    case Botao::Indisponivel:
        break;
    }
}

// An NFC-e already issued only offers a reprint. Otherwise the title turns red and repaint() draws
// it at once, because the emitir call blocks the event loop. A refused issue shows the authority's
// reply; a successful one allows the e-mail and prints the DANFCE.
void Tfrmfimvenda::emitir_nfce()
{
    // Held down for the whole exchange: the authority may take seconds.
    QPushButton* btN = botao("btN");
    btN->setEnabled(false);
    app::guarda_erro_banco(ctx_.alerts, [&] {
        const NfceDaReceita::Situacao situacao = ctx_.nfce->situacao(numero_cupom_);
        if (situacao.emitida) {
            if (ctx_.alerts.ask(kJaEmitidaReimprimir))
                reimprimir_danfce();
            return;
        }
        lbtitulo->setText(kProcessandoNfce);
        lbtitulo->setStyleSheet(QStringLiteral("color: red;"));
        lbtitulo->repaint();
        const fiscal::TRetorno_NFe_Sefaz retorno = ctx_.nfce->emitir(numero_cupom_, false, ctx_.identificar_consumidor);
        if (!emitida(retorno)) {
            nao_transmitida(retorno);
            return;
        }
        emailNfce_ = true;
        imprimir_danfce_emitido();
    });
    // A failure leaves the sale without a document: N may be tried again.
    btN->setEnabled(true);
    lbtitulo->setText(kTitulo);
    lbtitulo->setStyleSheet({});
}

// The DANFCE is printed and the drawer opened. A second copy is offered only when there is no
// preview, a second copy is configured and the operator agrees. A print error skips
// apos_documento, so the window stays open.
void Tfrmfimvenda::imprimir_danfce_emitido()
{
    try {
        ctx_.nfce->imprimir_danfce(numero_cupom_);
        ctx_.nfce->abrir_gaveta();
        if (!ctx_.configuracao.nfcePreview && ctx_.configuracao.nfceSegundaVia && ctx_.alerts.ask(kOutraVia))
            ctx_.nfce->imprimir_danfce(numero_cupom_);
    } catch (const platform::PrintError& e) {
        ctx_.alerts.beep();
        ctx_.alerts.message(e.message());
        return;
    }
    apos_documento();
}

// After a reprint the e-mail flag follows whether the NFC-e's XML is stored.
void Tfrmfimvenda::reimprimir_danfce()
{
    try {
        ctx_.nfce->imprimir_danfce(numero_cupom_);
    } catch (const platform::PrintError& e) {
        ctx_.alerts.beep();
        ctx_.alerts.message(e.message());
        return;
    }
    emailNfce_ = ctx_.nfce->situacao(numero_cupom_).xmlGuardado;
    apos_documento();
}

// The true argument to emitir asks for an issue without a DANFCE. The window closes whatever the
// outcome, even when the NFC-e already existed or was refused.
void Tfrmfimvenda::emitir_nfce_sem_imprimir()
{
    app::guarda_erro_banco(ctx_.alerts, [&] {
        if (ctx_.nfce->situacao(numero_cupom_).emitida) {
            ctx_.alerts.message(kJaEmitida);
            return;
        }
        const fiscal::TRetorno_NFe_Sefaz retorno = ctx_.nfce->emitir(numero_cupom_, true, ctx_.identificar_consumidor);
        if (emitida(retorno))
            emailNfce_ = true;
        else
            nao_transmitida(retorno);
    });
    accept();
}

// The detail starts with the status code and reason on one line, followed by each line of
// retorno.mensagem.
void Tfrmfimvenda::nao_transmitida(const fiscal::TRetorno_NFe_Sefaz& retorno)
{
    QStringList detalhe{QStringLiteral("%1 %2").arg(retorno.cStat).arg(retorno.xMotivo)};
    detalhe += retorno.mensagem;
    ctx_.alerts.beep();
    ctx_.alerts.message_detail(kNaoTransmitida, detalhe.join(QLatin1Char('\n')));
}

void Tfrmfimvenda::email_nfce()
{
    if (!emailNfce_) {
        ctx_.alerts.message(kSemEmailNfce);
        return;
    }
    app::guarda_erro_banco(ctx_.alerts, [&] { ctx_.nfce->enviar_email(this, numero_cupom_); });
}

// A reset needs a pede_senha callback that grants the ResetarNfce code, and then the operator's
// confirmation. After the reset the sale has no NFC-e to e-mail.
void Tfrmfimvenda::resetar_nfce()
{
    if (!ctx_.pede_senha || !ctx_.pede_senha(data::codigo_acesso::ResetarNfce)) {
        ctx_.alerts.message(kResetNaoAutorizado);
        return;
    }
    if (!ctx_.alerts.ask(kResetar))
        return;
    app::guarda_erro_banco(ctx_.alerts, [&] {
        ctx_.nfce->resetar(numero_cupom_);
        emailNfce_ = false;
    });
}

void Tfrmfimvenda::entregar_nfe()
{
    // The Nfe type is available only with a launcher, and executar checks that before calling, so
    // the dereference has a target.
    const EntregaNfe entrega = entregar_ao_programa_nfe(ctx_.configuracao.pastaTerminal, numero_cupom_,
                                                        ctx_.configuracao.programaNfe, *ctx_.launcher);
    if (entrega != EntregaNfe::Entregue) {
        ctx_.alerts.beep();
        ctx_.alerts.message(mensagem_entrega_nfe(entrega));
        return;
    }
    apos_documento();
}

void Tfrmfimvenda::apos_documento()
{
    if (ctx_.configuracao.fecharTelaDocumentos)
        accept();
}

// The button is found by the objectName that criar_botao gave it.
QPushButton* Tfrmfimvenda::botao(const char* nome) const
{
    return findChild<QPushButton*>(QLatin1String(nome));
}

// Only a missing document and a print error are caught here, each with a beep and its message.
// Other errors reach guarda_erro_banco. impresso turns true only after imprimir returns.
void Tfrmfimvenda::imprimir(QChar letra)
{
    bool impresso = false;
    app::guarda_erro_banco(ctx_.alerts, [&] {
        try {
            ctx_.documentos.imprimir(letra, numero_cupom_);
            impresso = true;
        } catch (const documents::DocumentoIndisponivel& e) {
            ctx_.alerts.beep();
            ctx_.alerts.message(e.message());
        } catch (const platform::PrintError& e) {
            ctx_.alerts.beep();
            ctx_.alerts.message(e.message());
        }
    });
    // A document that did not print leaves the window open for another try.
    if (impresso)
        apos_documento();
}

// Escape and Enter both accept, so exec reports Accepted either way. A single letter goes to
// pressionar. While an action runs, every key only draws the wait message.
void Tfrmfimvenda::keyPressEvent(QKeyEvent* event)
{
    if (ocupado_) {
        ctx_.alerts.beep();
        ctx_.alerts.message(kTenhaPaciencia);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    default:
        break;
    }
    const QString texto = event->text();
    if (texto.size() == 1 && texto.at(0).isLetter()) {
        pressionar(texto.at(0));
        return;
    }
    QDialog::keyPressEvent(event);
}

// Used for a sale just closed: the payment figures are shown, and the automatic receipt and NFC-e
// may run on the first show.
void Tfrmfimvenda::apos_fechamento(QWidget* parent, ContextoFimVenda contexto, qint64 numero,
                                   const PagamentoDaVenda& pagamento)
{
    Tfrmfimvenda janela(contexto, numero, pagamento, parent);
    janela.exec();
}

// Used to reopen a recorded sale: no payment panel, and nothing runs on its own.
void Tfrmfimvenda::mostrar_venda(QWidget* parent, ContextoFimVenda contexto, qint64 numero)
{
    Tfrmfimvenda janela(contexto, numero, std::nullopt, parent);
    janela.exec();
}

} // namespace kv::closing
