/*
 * Runs the "Utilitários diversos" menu as a modal dialog. It builds one button per table entry in
 * a two-column grid, disables any entry whose callback or flag is missing, and maps each entry's
 * letter or digit to its button. A click runs the entry's work, in some cases after an access
 * check. Entries that end the menu set `desfecho_` and accept, and `executar` returns that outcome
 * to the sale screen. Esc, or the back button, rejects with the outcome left at Nada.
 */
#include "app/princ/frmfiscal.h"

#include "data/operators/codigos_acesso.h"
#include "ui/funcao_indisponivel.h"
#include "ui/guarda_erro_banco.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::app {
namespace {

// Which work a button runs. Ainda marks entries that only warn that the function is not available.
enum class Entrada { Perdas, Recebimento, Resumo, Turnos, Gerenciador, Tef, Convenio, Ainda };

// One row of the menu: its key, the button's object name, its caption (UTF-8) and its entry.
struct Item {
    char tecla;
    const char* nome;
    const char* texto;
    Entrada entrada;
};

// Entries marked Ainda open windows later versions bring: promotions, service orders, the
// inventory count, the shopping
// list and deliveries.
constexpr Item kItens[] = {
    {'D', "btperdas", "D - Lançar perdas", Entrada::Perdas},
    {'F', "btrecebimento", "F - Recebimento de títulos", Entrada::Recebimento},
    {'G', "btpromocoes", "G - Criar promoções", Entrada::Ainda},
    {'J', "btresumo", "J - Resumo e troca de operador", Entrada::Resumo},
    {'L', "btconvenio", "L - Controle de convenio", Entrada::Convenio},
    {'N', "btturnos", "N - Turnos fechados", Entrada::Turnos},
    {'O', "btlancaros", "O - Lançar para OS", Entrada::Ainda},
    {'P', "btcarregaros", "P - Carregar OS", Entrada::Ainda},
    {'Q', "btadiantamentoos", "Q - Lançar adiantamento em OS", Entrada::Ainda},
    {'S', "btgerenciador", "S - Gerenciador de NFCe emitida", Entrada::Gerenciador},
    {'1', "btinventario", "1 - Inventário", Entrada::Ainda},
    {'C', "btlistacompras", "C - Lista de Compras", Entrada::Ainda},
    {'E', "btentregas", "E - Entregas", Entrada::Ainda},
    {'T', "btpaygo", "T - Administrativo TEF PAY GO", Entrada::Tef},
};

} // namespace

Tfrmfiscal::Tfrmfiscal(ContextoUtilitarios contexto, QWidget* parent) : QDialog(parent), ctx_(std::move(contexto))
{
    setWindowTitle(QStringLiteral("Utilitários diversos"));
    setModal(true);
    auto* titulo = new QLabel(QStringLiteral("Utilitários diversos"), this);
    titulo->setObjectName(QStringLiteral("lbtitulo"));
    auto* grade = new QGridLayout;
    int posicao = 0;
    for (const Item& item : kItens) {
        auto* bt = new QPushButton(QString::fromUtf8(item.texto), this);
        bt->setObjectName(QLatin1String(item.nome));
        bt->setAutoDefault(false);
        // Resumo and Turnos are always enabled. Each other entry needs its callback set, Tef also
        // needs `paygotef`, and Ainda entries are always disabled.
        const bool disponivel = item.entrada == Entrada::Resumo || item.entrada == Entrada::Turnos ||
                                (item.entrada == Entrada::Perdas && ctx_.perdas) ||
                                (item.entrada == Entrada::Recebimento && ctx_.recebimento) ||
                                (item.entrada == Entrada::Gerenciador && ctx_.gerenciador_nfce) ||
                                (item.entrada == Entrada::Convenio && ctx_.convenio) ||
                                (item.entrada == Entrada::Tef && ctx_.paygotef && ctx_.administrativo_tef);
        if (!disponivel)
            botao_indisponivel(*bt);
        // The entry is copied into the slot, since `item` belongs to the loop.
        const Entrada entrada = item.entrada;
        connect(bt, &QPushButton::clicked, this, [this, entrada] {
            switch (entrada) {
            case Entrada::Perdas: perdas(); break;
            case Entrada::Recebimento: ctx_.recebimento(); break;
            case Entrada::Resumo: resumo(); break;
            case Entrada::Turnos: turnos(); break;
            case Entrada::Gerenciador: ctx_.gerenciador_nfce(); break;
            case Entrada::Tef: ctx_.administrativo_tef(); break;
            case Entrada::Convenio: convenio(); break;
            case Entrada::Ainda: funcao_indisponivel(ctx_.alerts); break;
            }
        });
        // Keys are stored as the table gives them (upper-case letters and a digit), which is why
        // `pressionar` upper-cases what it receives.
        teclas_.insert(QLatin1Char(item.tecla), bt);
        // Two buttons per row: posicao 0 goes to (0,0), 1 to (0,1), 2 to (1,0). The 14 entries
        // fill 7 rows.
        grade->addWidget(bt, posicao / 2, posicao % 2);
        ++posicao;
    }
    auto* btvoltar = new QPushButton(QStringLiteral("ESC - Voltar"), this);
    btvoltar->setObjectName(QStringLiteral("btvoltar"));
    btvoltar->setAutoDefault(false);
    connect(btvoltar, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(grade);
    layout->addWidget(btvoltar);
}

// A key with no entry is ignored.
void Tfrmfiscal::pressionar(QChar tecla)
{
    if (QPushButton* botao = teclas_.value(tecla.toUpper()))
        entrar(botao);
}

void Tfrmfiscal::entrar(QPushButton* botao)
{
    // A disabled entry's key says so rather than doing nothing.
    if (botao->isEnabled())
        botao->click();
    else
        funcao_indisponivel(ctx_.alerts);
}

// A database error during the check counts as not authorised. The guard has already reported that
// error, so only a plain refusal gets the beep and the message.
bool Tfrmfiscal::autorizado(int acesso)
{
    bool passou = false;
    if (!guarda_erro_banco(ctx_.alerts,
                           [&] { passou = ctx_.sessao.verifica_acesso(acesso); }))
        return false;
    if (!passou) {
        ctx_.alerts.beep();
        ctx_.alerts.message(kUsuarioNaoAutorizado);
    }
    return passou;
}

// The menu closes, reporting the closed shift, only when the summary screen says the shift ended.
// Otherwise the menu stays open.
void Tfrmfiscal::resumo()
{
    if (!autorizado(data::codigo_acesso::ResumoTurno))
        return;
    if (ctx_.resumo()) {
        desfecho_ = DesfechoUtilitarios::TurnoEncerrado;
        accept();
    }
}

// No access check here: the callback alone decides, and only a write-off closes the menu with
// ListaBaixada.
void Tfrmfiscal::perdas()
{
    if (ctx_.perdas()) {
        desfecho_ = DesfechoUtilitarios::ListaBaixada;
        accept();
    }
}

// The outcome stays Nada, since the sale screen has nothing to redo after the account's window.
void Tfrmfiscal::convenio()
{
    if (!autorizado(data::codigo_acesso::FichaFinanceira))
        return;
    // The menu's work ends with the account's window.
    accept();
    ctx_.convenio();
}

// The closed-shift list opens over the menu, which stays open afterwards.
void Tfrmfiscal::turnos()
{
    if (autorizado(data::codigo_acesso::ResumoTurno))
        ctx_.turnos();
}

// A single letter or digit picks an entry in either case. Esc and every other key keep the
// dialog's own handling, so Esc still rejects.
void Tfrmfiscal::keyPressEvent(QKeyEvent* event)
{
    const QString texto = event->text();
    if (event->key() != Qt::Key_Escape && texto.size() == 1 && texto.at(0).isLetterOrNumber()) {
        pressionar(texto.at(0));
        return;
    }
    QDialog::keyPressEvent(event);
}

// Blocks until the menu closes; the outcome is Nada unless an entry set it before accepting.
DesfechoUtilitarios Tfrmfiscal::executar(QWidget* parent, ContextoUtilitarios contexto)
{
    Tfrmfiscal janela(std::move(contexto), parent);
    janela.exec();
    return janela.desfecho();
}

} // namespace kv::app
