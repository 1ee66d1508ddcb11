/*
 * Dialog that lists print choices as buttons under a bold title. A derived window calls `montar`
 * with its choices after construction, and that call also places "ESC - Voltar" last. A click or a
 * choice's key both go through `pressionar`, which refuses a choice the terminal does not offer
 * and turns a document-unavailable or printing error into a beep and a message instead of letting
 * it escape.
 */
#include "presale/screens/escolhas_impressao.h"

#include "documents/documentos_da_venda.h"
#include "platform/text_printer.h"
#include "ui/funcao_indisponivel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::presale {

namespace {

// With no focus and no auto-default, Enter and the digit keys go to the dialog's `keyPressEvent`
// rather than activating whichever button holds focus.
QPushButton* novo_botao(const QString& texto, const QString& nome, QWidget* parent)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setMinimumHeight(36);
    return b;
}

} // namespace

// `btvoltar` is created here but added to the layout only by `montar`, so it ends up below the
// choices.
EscolhasImpressao::EscolhasImpressao(const QString& titulo, platform::Alerts& alerts, QWidget* parent)
    : QDialog(parent), btvoltar(novo_botao(QStringLiteral("ESC - Voltar"), QStringLiteral("btvoltar"), this)),
      alerts_(alerts)
{
    setWindowTitle(titulo);
    setModal(true);
    auto* corpo = new QVBoxLayout(this);
    auto* rotulo = new QLabel(titulo, this);
    rotulo->setObjectName(QStringLiteral("lbtitulo"));
    rotulo->setAlignment(Qt::AlignCenter);
    QFont fonte = rotulo->font();
    fonte.setPointSize(16);
    fonte.setBold(true);
    rotulo->setFont(fonte);
    corpo->addWidget(rotulo);
    connect(btvoltar, &QPushButton::clicked, this, &QDialog::reject);
}

void EscolhasImpressao::montar(const QList<Escolha>& escolhas)
{
    // The cast relies on the layout being the QVBoxLayout the constructor created.
    auto* corpo = static_cast<QVBoxLayout*>(layout());
    for (const Escolha& escolha : escolhas) {
        QPushButton* b = novo_botao(escolha.legenda, escolha.nome, this);
        if (!escolha.oferecida)
            app::botao_indisponivel(*b);
        // The choice is captured by value, so the button keeps its own copy of `imprimir`.
        connect(b, &QPushButton::clicked, this, [this, escolha] { pressionar(escolha); });
        corpo->addWidget(b);
        // Kept so that `botao` and the key handler can find each choice and its button.
        botoes_.append({escolha, b});
    }
    corpo->addWidget(btvoltar);
}

QPushButton* EscolhasImpressao::botao(const QString& nome) const
{
    // The first button whose choice has this name; nullptr when none does.
    for (const auto& [escolha, b] : botoes_)
        if (escolha.nome == nome)
            return b;
    return nullptr;
}

void EscolhasImpressao::pressionar(const Escolha& escolha)
{
    // A choice that is not offered shows the unavailable notice and never prints.
    if (!escolha.oferecida) {
        app::funcao_indisponivel(alerts_);
        return;
    }
    try {
        escolha.imprimir();
    } catch (const documents::DocumentoIndisponivel& e) {
        alerts_.beep();
        alerts_.message(e.message());
    } catch (const platform::PrintError& e) {
        alerts_.beep();
        alerts_.message(QString::fromStdString(e.what()));
    }
}

void EscolhasImpressao::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through the back button, so it ends in `reject` just as a click does.
    if (event->key() == Qt::Key_Escape) {
        btvoltar->click();
        return;
    }
    // The first choice bound to the key is pressed; unmatched keys are ignored so they propagate
    // to the parent.
    for (const auto& [escolha, b] : botoes_)
        if (escolha.tecla == event->key()) {
            pressionar(escolha);
            return;
        }
    event->ignore();
}

} // namespace kv::presale
