/*
 * Search window over pre-sales and quotes in the shared database. Typed characters accumulate in
 * `texto_`, shown in `edtprocura`, and every change of text or status filter reruns `listar`,
 * which builds the filter from the status, the text and the conferencing setting and fills the
 * six-column grid. The grid's event filter leaves navigation keys to the table and sends every
 * other key to `keyPressEvent`, so the shortcuts work while the grid has focus. Actions on the
 * selected row read its number from column 0 and its status from column 5, check the operator's
 * access where required, and run database work through `com_guarda`.
 */
#include "presale/screens/frmbuscapre.h"

#include "core/numbers.h"
#include "data/operators/codigos_acesso.h"
#include "presale/screens/frmfimo.h"
#include "presale/screens/frmprevenda.h"
#include "ui/campos_entrada.h"
#include "ui/guarda_erro_banco.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::presale {

namespace {

// Used only when printing with no row selected; the other actions use `kNaoSelecionada`.
const QString kSemRegistro = QStringLiteral("Não foi selecionado pre venda para imprimir !!");

QString legenda(StatusBusca status)
{
    switch (status) {
    // The caption of the active filter, shown in `lbstatus`; `Tudo` breaks out of the switch and
    // reaches the final return.
    case StatusBusca::PreVendasAbertas: return QStringLiteral("F2 - Pré Voridu Abertas");
    case StatusBusca::PreVendasFinalizadas: return QStringLiteral("F3 - Pré Voridu finalizadas");
    case StatusBusca::OrcamentosAbertos: return QStringLiteral("F8 - Orçamentos abertos");
    case StatusBusca::OrcamentosFinalizados: return QStringLiteral("F9 - Orçamentos finalizados");
    case StatusBusca::Tudo: break;
    }
    return QStringLiteral("CTRL+T - Tudo");
}

QLabel* rotulo(const QString& texto, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// `orcamentos` picks the first filter; `numero_pre_venda` is the row to select after the first
// listing; with `paraCarregar` false, Enter just accepts the window.
Tfrmbuscapre::Tfrmbuscapre(ContextoBuscaPre contexto, bool paraCarregar, bool orcamentos, qint64 numero_pre_venda,
                           QWidget* parent)
    : QDialog(parent), edtprocura(app::campo_leitura("edtprocura", this)), dbgrid(new QTableWidget(this)),
      lbstatus(rotulo(QString(), this)), c_(std::move(contexto)), busca_(c_.shared, c_.arquivos, c_.clock),
      carregar_(paraCarregar),
      status_(orcamentos ? StatusBusca::OrcamentosAbertos : StatusBusca::PreVendasAbertas)
{
    setObjectName(QStringLiteral("frmbuscapre"));
    setWindowTitle(QStringLiteral("Pesquisa em PRÉ VOZORI"));
    setModal(true);
    resize(900, 560);
    auto* corpo = new QVBoxLayout(this);
    auto* banner = rotulo(QStringLiteral("Busca de PRÉ VENDA / ORÇAMENTOS"), this);
    QFont fonte = banner->font();
    fonte.setPointSize(16);
    fonte.setBold(true);
    banner->setFont(fonte);
    corpo->addWidget(banner);
    auto* procura = new QHBoxLayout;
    procura->addWidget(new QLabel(QStringLiteral("Procurar por"), this));
    procura->addWidget(edtprocura);
    corpo->addLayout(procura);
    lbstatus->setObjectName(QStringLiteral("lbstatus"));
    corpo->addWidget(rotulo(QStringLiteral("Status da pre venda"), this));
    corpo->addWidget(lbstatus);
    dbgrid->setObjectName(QStringLiteral("dbgrid"));
    dbgrid->setColumnCount(6);
    dbgrid->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Identificador"),
                                       QStringLiteral("Data"), QStringLiteral("Cliente"),
                                       QStringLiteral("Líquido R$"), QStringLiteral("Status")});
    dbgrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrid->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrid->horizontalHeader()->setStretchLastSection(true);
    // Routes the grid's key presses through `eventFilter`.
    dbgrid->installEventFilter(this);
    corpo->addWidget(dbgrid, 1);
    auto* botoes = new QHBoxLayout;
    // Each button takes no focus, so the grid keeps the keyboard.
    const auto botao = [this, botoes](const QString& texto, const char* nome, auto acao) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
    };
    botao(QStringLiteral("ENTER - Carregar"), "btcarregar", [this] { carregar(); });
    botao(QStringLiteral("F5 - Imprimir"), "btimprimir", [this] { imprimir(); });
    botao(QStringLiteral("F6 - Reativar"), "btreativar", [this] { reativar(); });
    botao(QStringLiteral("F7 - Limpar fechadas"), "btlimpar", [this] { limpar_fechadas(); });
    botao(QStringLiteral("DEL - Apagar"), "btapagar", [this] { apagar(); });
    botao(QStringLiteral("ESC  - Cancelar"), "btcancelar", [this] { reject(); });
    corpo->addLayout(botoes);
    lbstatus->setText(legenda(status_));
    // The first listing runs under the database guard, like every later one.
    com_guarda([this, numero_pre_venda] { listar(numero_pre_venda); });
    dbgrid->setFocus();
}

std::optional<PreVendaEscolhida> Tfrmbuscapre::escolher(QWidget* parent, ContextoBuscaPre contexto, bool orcamentos)
{
    // Load mode with no row to preselect; the answer is read only after the modal window has
    // closed.
    Tfrmbuscapre janela(std::move(contexto), true, orcamentos, 0, parent);
    janela.exec();
    return janela.escolhida();
}

void Tfrmbuscapre::com_guarda(const std::function<void()>& passo)
{
    app::guarda_erro_banco(c_.alerts, passo);
}

void Tfrmbuscapre::filtrar(StatusBusca status)
{
    status_ = status;
    lbstatus->setText(legenda(status));
    // Relisting keeps the currently selected number selected when it is still in the new list.
    com_guarda([this] { listar(atual()); });
}

void Tfrmbuscapre::listar(qint64 posicionar)
{
    // The filter's query text and its binds are passed separately, so the typed text reaches the
    // database bound.
    const FiltroBusca filtro = filtro_busca(c_.shared.dialect(), status_, texto_, c_.config.conferenciaAtiva);
    const data::Rows rows = c_.shared.query(consulta_busca(filtro), filtro.binds);
    dbgrid->setRowCount(int(rows.size()));
    // With no rows this is -1 and nothing is selected.
    int linha = int(rows.size()) - 1;  // the last one, unless asked for another
    for (int i = 0; i < int(rows.size()); ++i) {
        const data::Row& r = rows[size_t(i)];
        const QStringList celulas = {QString::number(r.to_int64("numero")), r.toString("id"),
                                     r.toDate("data").toString(QStringLiteral("dd/MM/yyyy")), r.toString("nome"),
                                     core::format_number(r.toDouble("vlliquido"), core::NumberRule::Dec2),
                                     r.toString("status")};
        for (int col = 0; col < celulas.size(); ++col)
            dbgrid->setItem(i, col, new QTableWidgetItem(celulas[col]));
        // A row whose number equals `posicionar` replaces the default; if several match, the last
        // one wins.
        if (r.to_int64("numero") == posicionar)
            linha = i;
    }
    if (linha >= 0)
        dbgrid->selectRow(linha);
}

qint64 Tfrmbuscapre::atual() const
{
    const int linha = dbgrid->currentRow();
    // No current row, or an empty first cell, gives 0.
    if (linha < 0 || !dbgrid->item(linha, 0))
        return 0;
    return dbgrid->item(linha, 0)->text().toLongLong();
}

qint64 Tfrmbuscapre::selecionada(const QString& semRegistro)
{
    const qint64 numero = atual();
    // Zero or less is reported to the operator but still returned, so each caller checks it again.
    if (numero <= 0) {
        c_.alerts.beep();
        c_.alerts.message(semRegistro);
    }
    return numero;
}

QString Tfrmbuscapre::status_atual() const
{
    const int linha = dbgrid->currentRow();
    // Trimmed status of the current row; empty when there is none.
    return linha >= 0 && dbgrid->item(linha, 5) ? dbgrid->item(linha, 5)->text().trimmed() : QString();
}

void Tfrmbuscapre::carregar()
{
    // Outside load mode nothing is stored and the window simply closes as accepted.
    if (!carregar_) {
        accept();
        return;
    }
    const qint64 numero = selecionada(kNaoSelecionada);
    if (numero <= 0)
        return;
    PreVendaEscolhida escolha{numero, false};
    // A row in status B, which `reativar` treats as already loaded, needs confirmation and the
    // AlterarPreVenda access, and is then marked as a reload.
    if (status_atual() == QLatin1String("B")) {
        c_.alerts.beep();
        if (!c_.alerts.ask(kJaCarregada))
            return;
        if (!c_.sessao.verifica_acesso(data::codigo_acesso::AlterarPreVenda)) {
            c_.alerts.message(kNaoAutorizado);
            return;
        }
        escolha.recarregar = true;
    }
    escolhida_ = escolha;
    accept();
}

void Tfrmbuscapre::apagar()
{
    const qint64 numero = selecionada(kNaoSelecionada);
    if (numero <= 0)
        return;
    c_.alerts.beep();
    if (!c_.alerts.ask(QStringLiteral("A pré venda selecionada será excluída ?!")))
        return;
    if (!c_.sessao.verifica_acesso(data::codigo_acesso::AlterarPreVenda)) {
        c_.alerts.message(kNaoAutorizado);
        return;
    }
    com_guarda([&] {
        // When `apagar` reports failure, the list is left as it is and the message says nothing
        // was deleted; on success the list is rebuilt and selects its last row.
        if (!busca_.apagar(numero, c_.sessao.nomequemfez(), c_.computador)) {
            c_.alerts.beep();
            c_.alerts.message(QStringLiteral("O registro da exclusão não pôde ser gravado: nada foi excluído !"));
            return;
        }
        listar(0);
    });
}

void Tfrmbuscapre::reativar()
{
    const qint64 numero = selecionada(kNaoSelecionada);
    if (numero <= 0)
        return;
    if (!c_.sessao.verifica_acesso(data::codigo_acesso::AlterarPreVenda)) {
        c_.alerts.message(QStringLiteral("Usuário não autorizado a efetuar a operação !!"));
        return;
    }
    // Status B asks to reactivate and any other status asks to deactivate; both answers go to the
    // same `reativar` call.
    const bool carregada = status_atual() == QLatin1String("B");
    c_.alerts.beep();
    if (!c_.alerts.ask(carregada ? QStringLiteral("A pré venda será reativada ?!")
                                 : QStringLiteral("A pré venda será desativada ?!")))
        return;
    com_guarda([&] {
        busca_.reativar(numero);
        // The list is rebuilt with the same record selected.
        listar(numero);
    });
}

void Tfrmbuscapre::limpar_fechadas()
{
    if (!c_.sessao.verifica_acesso(data::codigo_acesso::AlterarPreVenda)) {
        c_.alerts.message(kNaoAutorizado);
        return;
    }
    c_.alerts.beep();
    if (!c_.alerts.ask(QStringLiteral("As pré vendas já carregadas serão excluídas ?!")))
        return;
    com_guarda([&] {
        // Passes the very filter the list is showing, built from the current status and text.
        busca_.limpar_fechadas(filtro_busca(c_.shared.dialect(), status_, texto_, c_.config.conferenciaAtiva));
        listar(0);
    });
}

void Tfrmbuscapre::imprimir()
{
    const qint64 numero = selecionada(kSemRegistro);
    if (numero <= 0)
        return;
    // Status O opens the quote print window; every other status opens the pre-sale one.
    if (status_atual() == QLatin1String("O"))
        Tfrmfimo(numero, false, c_.impressao, c_.alerts, this).exec();
    else
        Tfrmprevenda(numero, c_.impressao, c_.alerts, this).exec();
}

bool Tfrmbuscapre::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only the grid's key presses are intercepted.
    if (objeto != dbgrid || evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    switch (tecla->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Returning false lets the table move the selection itself.
        return false;
    default:
        // Every other key is treated as a dialog key and not passed on to the grid.
        keyPressEvent(tecla);
        return true;
    }
}

void Tfrmbuscapre::keyPressEvent(QKeyEvent* event)
{
    const int tecla = event->key();
    // With Ctrl held only Ctrl+T acts; every other Ctrl combination is dropped and never reaches
    // the search text.
    if (event->modifiers() & Qt::ControlModifier) {
        if (tecla == Qt::Key_T)
            filtrar(StatusBusca::Tudo);
        return;
    }
    switch (tecla) {
    case Qt::Key_F2: filtrar(StatusBusca::PreVendasAbertas); return;
    case Qt::Key_F3: filtrar(StatusBusca::PreVendasFinalizadas); return;
    case Qt::Key_F8: filtrar(StatusBusca::OrcamentosAbertos); return;
    case Qt::Key_F9: filtrar(StatusBusca::OrcamentosFinalizados); return;
    case Qt::Key_F5: imprimir(); return;
    case Qt::Key_F6: reativar(); return;
    case Qt::Key_F7: limpar_fechadas(); return;
    case Qt::Key_Delete: apagar(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: carregar(); return;
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_Backspace:
        // Removes the last typed character; an empty text stays empty.
        texto_.chop(1);
        break;
    default: {
        const QString t = event->text();
        // Only a single character from space through lowercase z is kept, upper-cased, so typing
        // "a" then "b" searches for "AB"; anything else gets the default dialog handling.
        if (t.size() != 1 || t[0].unicode() < 32 || t[0].unicode() > 122) {
            QDialog::keyPressEvent(event);
            return;
        }
        texto_ += t.toUpper();
    }
    }
    // After an edit the field shows the new text and the list is rebuilt, selecting its last row.
    edtprocura->setText(texto_);
    com_guarda([this] { listar(0); });
}

} // namespace kv::presale
