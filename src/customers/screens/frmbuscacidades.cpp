/*
 * Searches the city table in a modal window. The constructor reads every city matching `filtro_`
 * once into `todas_`, and `mostrar` fills the grid from whichever list it is handed, keeping that
 * list in `mostradas_` so grid rows map onto it. Keys pressed on the grid are written into the
 * read-only search field. Its `textChanged` drives `procurar`, which either moves within `todas_`
 * or queries the cities containing the text. `escolhida` turns the current row back into a city.
 */
#include "customers/screens/frmbuscacidades.h"

#include "ui/guarda_erro_banco.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kv::customers {

// Returns nothing on rejection, and also when the window was accepted with no current row.
std::optional<Cidade> Tfrmbuscacidades::escolher(QWidget* parent, data::Connection& shared, platform::Alerts& alerts,
                                                 const QString& filtro)
{
    Tfrmbuscacidades janela(shared, alerts, filtro, parent);
    if (janela.exec() != QDialog::Accepted)
        return std::nullopt;
    return janela.escolhida();
}

Tfrmbuscacidades::Tfrmbuscacidades(data::Connection& shared, platform::Alerts& alerts, QString filtro,
                                   QWidget* parent)
    : KeyboardDialog(parent), shared_(shared), alerts_(alerts), filtro_(std::move(filtro))
{
    setObjectName(QStringLiteral("frmbuscacidades"));
    setWindowTitle(QStringLiteral("Pesquisa na tabela de cidades"));

    edtprocura = new QLineEdit(this);
    edtprocura->setObjectName(QStringLiteral("edtprocura"));
    edtprocura->setReadOnly(true);
    edtprocura->setFocusPolicy(Qt::NoFocus);
    dbgridcidades = new QTableWidget(0, 3, this);
    dbgridcidades->setObjectName(QStringLiteral("dbgridcidades"));
    dbgridcidades->setHorizontalHeaderLabels({QStringLiteral("Cidade"), QStringLiteral("UF"), QStringLiteral("Código")});
    dbgridcidades->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgridcidades->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgridcidades->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgridcidades->verticalHeader()->hide();
    dbgridcidades->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    dbgridcidades->installEventFilter(this);
    connect(dbgridcidades, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    connect(edtprocura, &QLineEdit::textChanged, this, &Tfrmbuscacidades::procurar);

    auto* procura = new QHBoxLayout;
    procura->addWidget(new QLabel(QStringLiteral("Procurar por"), this));
    procura->addWidget(edtprocura, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(procura);
    layout->addWidget(dbgridcidades, 1);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Ok")).row);
    resize(560, 520);

    // If the query fails, `todas_` stays empty and the grid starts with no rows.
    app::guarda_erro_banco(alerts_, [this] { todas_ = lista_cidades(shared_, QString(), filtro_); });
    mostrar(todas_, 0);
    // The grid holds the focus, so its event filter sees every key.
    dbgridcidades->setFocus();
}

// `currentRow` is -1 when there is no current row. The bounds are checked against `mostradas_`
// because that is the list the grid shows.
std::optional<Cidade> Tfrmbuscacidades::escolhida() const
{
    const int linha = dbgridcidades->currentRow();
    if (linha < 0 || linha >= int(mostradas_.size()))
        return std::nullopt;
    return mostradas_[linha];
}

// Takes the list by value and replaces every row. A current cell is set only when there are rows,
// with a negative `linha` treated as 0.
void Tfrmbuscacidades::mostrar(std::vector<Cidade> cidades, int linha)
{
    mostradas_ = std::move(cidades);
    dbgridcidades->setRowCount(int(mostradas_.size()));
    for (int i = 0; i < int(mostradas_.size()); ++i) {
        dbgridcidades->setItem(i, 0, new QTableWidgetItem(mostradas_[i].cidade));
        dbgridcidades->setItem(i, 1, new QTableWidgetItem(mostradas_[i].uf));
        dbgridcidades->setItem(i, 2, new QTableWidgetItem(mostradas_[i].id));
    }
    if (!mostradas_.empty())
        dbgridcidades->setCurrentCell(std::max(linha, 0), 0);
}

// An empty search text brings back the full list with the first row current.
void Tfrmbuscacidades::procurar(const QString& texto)
{
    if (texto.isEmpty()) {
        mostrar(todas_, 0);
        return;
    }
    const int primeira = primeira_comecando_com(todas_, texto);
    if (primeira >= 0) {
        // `primeira` indexes `todas_`, so a narrowed grid is first refilled with the full list
        // before the index is used.
        if (mostradas_.size() != todas_.size())
            mostrar(todas_, primeira);
        dbgridcidades->setCurrentCell(primeira, 0);
        return;
    }
    std::vector<Cidade> contendo;
    // The cities containing the text replace the grid only when the guarded query reports success;
    // otherwise the grid keeps its rows.
    if (app::guarda_erro_banco(alerts_, [&] { contendo = lista_cidades(shared_, texto, filtro_); }))
        mostrar(std::move(contendo), 0);
}

// Only key presses on the grid are taken. Backspace drops the last character (nothing happens on
// an empty text). A single printable character without Ctrl is added in upper case, so typing "s"
// then "a" gives "SA". Each `setText` reaches `procurar` through `textChanged`, and every other
// key goes on to `KeyboardDialog`.
bool Tfrmbuscacidades::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbgridcidades && event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Backspace) {
            edtprocura->setText(edtprocura->text().chopped(std::min<qsizetype>(1, edtprocura->text().size())));
            return true;
        }
        const QString texto = tecla->text();
        if (texto.size() == 1 && texto[0].isPrint() && !(tecla->modifiers() & Qt::ControlModifier)) {
            edtprocura->setText(edtprocura->text() + texto.toUpper());
            return true;
        }
    }
    return KeyboardDialog::eventFilter(watched, event);
}

} // namespace kv::customers
