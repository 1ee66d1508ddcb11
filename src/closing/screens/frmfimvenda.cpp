#include "closing/screens/frmfimvenda.h"

#include "core/numbers.h"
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

// What a letter does: print a document of the sale, or wait for the window
// a later version brings (the NFC-e, the e-mails, the NF-e hand-off, the
// sales browser, the delivery address of a recorded sale).
struct Tfrmfimvenda::Botao {
    enum Tipo { Documento, Indisponivel };
    QChar tecla;         // null: the button alone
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
    B::Botao{'D', QChar(), "btD", "D - NF-e - Nota Fiscal Eletrônica", B::Botao::Indisponivel},
    B::Botao{'E', 'E', "btE", "E - Comprovante 80mm Texto", B::Botao::Documento},
    B::Botao{'F', 'F', "btF", "F - Comprovante com composição", B::Botao::Documento},
    B::Botao{'G', 'G', "btG", "G - Recibo de devolução grafico", B::Botao::Documento},
    B::Botao{'H', 'H', "btH", "H - Recibo de devolução 80mm", B::Botao::Documento},
    B::Botao{'I', QChar(), "btI", "I - Emitir NFC-e sem imprimir", B::Botao::Indisponivel, true},
    B::Botao{'J', 'J', "btJ", "J - Guia de entrega 80mm", B::Botao::Documento},
    B::Botao{'K', 'K', "btK", "K - Vale compras 80mm", B::Botao::Documento},
    B::Botao{'L', 'L', "btL", "L - Vale compras gráfico", B::Botao::Documento},
    B::Botao{'M', QChar(), "btM", "M - Enviar Email da NFe", B::Botao::Indisponivel},
    B::Botao{'N', QChar(), "btN", "N - NFC-e - Nota a consumidor", B::Botao::Indisponivel},
    B::Botao{'O', 'O', "btO", "Q - Ticket retirada", B::Botao::Documento},
    B::Botao{'P', 'P', "btP", "O - Guia de Entrega gráfico", B::Botao::Documento},
    B::Botao{'Q', QChar(), "btQ", "P - Editar endereço de entrega", B::Botao::Indisponivel, true},
    B::Botao{'R', 'R', "btR", "R - Comprovante 80mm - s/Desconto", B::Botao::Documento},
    B::Botao{'S', 'S', "btS", "S - Carnê de pagamento", B::Botao::Documento},
    B::Botao{'T', 'T', "btT", "T - Comprovante de pagamento", B::Botao::Documento},
    B::Botao{'U', QChar(), "btU", "U - Enviar Email NFCe", B::Botao::Indisponivel},
    B::Botao{'X', QChar(), "btX", "X - Enviar email da venda", B::Botao::Indisponivel},
    B::Botao{'Z', QChar(), "btZ", "Z - Ver Receita", B::Botao::Indisponivel},
    B::Botao{QChar(), QChar(), "btresetnfce", "Limpar NFCe da receita (Resetar NFCe)", B::Botao::Indisponivel},
};

const QString kTitulo = QStringLiteral("RECEITA REALIZADA");

} // namespace

ConfiguracaoFimVenda le_configuracao_fim_venda(data::Connection& local)
{
    ConfiguracaoFimVenda config;
    const std::optional<data::Row> path = local.query_row(
        QStringLiteral("select KV_Imprimir_Cupom_Automatico,KV_Fechar_Tela_Documentos from path"));
    if (!path)
        return config;
    config.imprimirCupomAutomatico = path->toBool(QStringLiteral("KV_Imprimir_Cupom_Automatico"));
    config.fecharTelaDocumentos = path->toBool(QStringLiteral("KV_Fechar_Tela_Documentos"));
    return config;
}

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
    if (botao.tipo == Botao::Documento && !ctx_.documentos.oferece(botao.documento))
        app::botao_indisponivel(*bt);
    connect(bt, &QPushButton::clicked, this, [this, &botao] { executar(botao); });
    return bt;
}

void Tfrmfimvenda::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    btfim->setFocus();
    // Once per window, not again when it comes back from a child window;
    // after the event loop runs, so that a document that closes the window
    // closes a window already shown.
    if (!operando_venda_ || imprimiu_)
        return;
    imprimiu_ = true;
    if (ctx_.configuracao.imprimirCupomAutomatico)
        QTimer::singleShot(0, this, [this] { pressionar(QLatin1Char('E')); });
}

void Tfrmfimvenda::pressionar(QChar letra)
{
    const Botao* botao = teclas_.value(letra.toUpper());
    if (botao)
        executar(*botao);
}

void Tfrmfimvenda::executar(const Botao& botao)
{
    if (ocupado_) {
        ctx_.alerts.beep();
        ctx_.alerts.message(kTenhaPaciencia);
        return;
    }
    if (botao.tipo == Botao::Indisponivel || !ctx_.documentos.oferece(botao.documento)) {
        app::funcao_indisponivel(ctx_.alerts);
        return;
    }
    ocupado_ = true;
    btfim->setEnabled(false);
    imprimir(botao.documento);
    ocupado_ = false;
    btfim->setEnabled(true);
    btfim->setFocus();
}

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
    if (impresso && ctx_.configuracao.fecharTelaDocumentos)
        accept();
}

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

void Tfrmfimvenda::apos_fechamento(QWidget* parent, ContextoFimVenda contexto, qint64 numero,
                                   const PagamentoDaVenda& pagamento)
{
    Tfrmfimvenda janela(contexto, numero, pagamento, parent);
    janela.exec();
}

void Tfrmfimvenda::mostrar_venda(QWidget* parent, ContextoFimVenda contexto, qint64 numero)
{
    Tfrmfimvenda janela(contexto, numero, std::nullopt, parent);
    janela.exec();
}

} // namespace kv::closing
