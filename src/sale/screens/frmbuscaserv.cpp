/*
 * Lets the operator pick a service from a table that mirrors the vector `servicos_`, which is
 * always read through `lista_servicos`. Key presses on the table are caught in `eventFilter`: F7
 * to F9 reorder, and other keys are handed with the read-only search line to `digitar_na_procura`.
 * The line's `textChanged` then runs `procurar`. `procurar` either moves the cursor within the
 * full list or replaces it with a filtered one, and `filtrada_` records which, so the next search
 * and `ordenar` know whether to read the full list again. The chosen code is read from the current
 * row after `exec` returns, and the column layout is saved on every close.
 */
#include "sale/screens/frmbuscaserv.h"

#include "ui/grid_layout_file.h"
#include "core/numbers.h"
#include "ui/guarda_erro_banco.h"
#include "sale/screens/grade_busca.h"
#include "sale/screens/procura_digitada.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::sale {

namespace {

// Column keys, in the same order as the header labels and the per-row texts that `mostrar` writes;
// they also name the columns in the saved layout file.
const QStringList kCampos{QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("valor"),
                          QStringLiteral("grupo"), QStringLiteral("subgrupo")};

} // namespace

// The window outlives `exec`, so `escolhido` can still read `result()` and the current row after
// it has closed.
std::optional<int> Tfrmbuscaserv::escolher(QWidget* parent, ContextoBusca& contexto)
{
    Tfrmbuscaserv janela(contexto, parent);
    janela.exec();
    return janela.escolhido();
}

Tfrmbuscaserv::Tfrmbuscaserv(ContextoBusca& contexto, QWidget* parent) : KeyboardDialog(parent), contexto_(contexto)
{
    setObjectName(QStringLiteral("frmbuscaserv"));
    setWindowTitle(QStringLiteral("Pesquisa em Serviços"));

    edtprocura = new QLineEdit(this);
    edtprocura->setObjectName(QStringLiteral("edtprocura"));
    // Read-only and never focused: text reaches it only through `eventFilter`, so the focus stays
    // on the grid while the operator types.
    edtprocura->setReadOnly(true);
    edtprocura->setFocusPolicy(Qt::NoFocus);

    auto* ordenacao = new QGroupBox(QStringLiteral("Ordenação"), this);
    const auto opcao = [this, ordenacao](const QString& legenda, const char* nome, OrdemServico ordem) {
        auto* feito = new QRadioButton(legenda, ordenacao);
        feito->setObjectName(QLatin1String(nome));
        feito->setFocusPolicy(Qt::NoFocus);
        // Sorting by mouse goes through `guarda_erro_banco` with the context's alerts, as the F7
        // to F9 keys do.
        connect(feito, &QRadioButton::clicked, this,
                [this, ordem] { app::guarda_erro_banco(contexto_.alerts, [&] { ordenar(ordem); }); });
        return feito;
    };
    rbcodigo = opcao(QStringLiteral("F7 - Código"), "rbcodigo", OrdemServico::Codigo);
    rbdescricao = opcao(QStringLiteral("F8 - Descrição"), "rbdescricao", OrdemServico::Descricao);
    rbgrupo = opcao(QStringLiteral("F9 - Grupo"), "rbgrupo", OrdemServico::Grupo);
    // Matches the starting value of `ordem_`, which is `Descricao`.
    rbdescricao->setChecked(true);
    auto* linhaOrdem = new QHBoxLayout(ordenacao);
    for (QRadioButton* rb : {rbcodigo, rbdescricao, rbgrupo})
        linhaOrdem->addWidget(rb);

    dbgridserv = new QTableWidget(0, int(kCampos.size()), this);
    dbgridserv->setObjectName(QStringLiteral("dbgridserv"));
    dbgridserv->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição do Serviço"),
                                           QStringLiteral("Valor R$"), QStringLiteral("Grupo"),
                                           QStringLiteral("Subgrupo")});
    preparar_grade_busca(*dbgridserv);
    colunas_no_espaco(*dbgridserv, kCampos, QStringLiteral("descricao"));
    // Runs after `colunas_no_espaco`, so widths from the saved file replace the computed fit.
    app::carregar_layout_grid(*dbgridserv->horizontalHeader(), kCampos, arquivo_layout());
    // Without this filter, keys pressed on the grid would never reach the search line.
    dbgridserv->installEventFilter(this);
    // Accepting leaves the current row in place, and `escolhido` maps that row to its service.
    connect(dbgridserv, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    connect(edtprocura, &QLineEdit::textChanged, this,
            [this](const QString& texto) { app::guarda_erro_banco(contexto_.alerts, [&] { procurar(texto); }); });

    auto* procura = new QHBoxLayout;
    procura->addWidget(new QLabel(QStringLiteral("Procurar por"), this));
    procura->addWidget(edtprocura, 1);
    procura->addWidget(ordenacao);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(procura);
    layout->addWidget(dbgridserv, 1);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Ok")).row);
    resize(760, 480);

    // First fill: the full list in `ordem_`, unfiltered, with the cursor on row 0.
    mostrar(lista_servicos(contexto_.shared, ordem_), false, 0);
    dbgridserv->setFocus();
}

QString Tfrmbuscaserv::arquivo_layout() const
{
    return QDir(contexto_.pasta_terminal).filePath(QStringLiteral("gridbuscaservf.cnf"));
}

std::optional<int> Tfrmbuscaserv::escolhido() const
{
    const int linha = dbgridserv->currentRow();
    // Nothing unless the dialog was accepted on a row inside `servicos_`. For example, Ok on an
    // empty list gives row -1 and so no code.
    if (result() != QDialog::Accepted || linha < 0 || linha >= int(servicos_.size()))
        return std::nullopt;
    return servicos_[size_t(linha)].codigo;
}

void Tfrmbuscaserv::done(int resultado)
{
    // Saves on every close, Ok or back, before the base class ends the dialog.
    app::salvar_layout_grid(*dbgridserv->horizontalHeader(), kCampos, arquivo_layout());
    KeyboardDialog::done(resultado);
}

bool Tfrmbuscaserv::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the grid are handled here; every other event keeps the base behaviour.
    if (watched != dbgridserv || event->type() != QEvent::KeyPress)
        return KeyboardDialog::eventFilter(watched, event);
    const auto& tecla = *static_cast<QKeyEvent*>(event);
    const auto ordem = [this](OrdemServico escolhida) {
        app::guarda_erro_banco(contexto_.alerts, [&] { ordenar(escolhida); });
        // F7 to F9 are always consumed, even when the guarded `ordenar` fails.
        return true;
    };
    switch (tecla.key()) {
    case Qt::Key_F7: return ordem(OrdemServico::Codigo);
    case Qt::Key_F8: return ordem(OrdemServico::Descricao);
    case Qt::Key_F9: return ordem(OrdemServico::Grupo);
    default: break;
    }
    // Whether any other key is consumed is left to `digitar_na_procura`.
    return digitar_na_procura(*edtprocura, tecla);
}

void Tfrmbuscaserv::mostrar(std::vector<Servico> servicos, bool filtrada, int linha)
{
    // `setRowCount` drops or adds rows to match the new size, and every cell is then rewritten, so
    // no text from the previous list remains.
    servicos_ = std::move(servicos);
    filtrada_ = filtrada;
    dbgridserv->setRowCount(int(servicos_.size()));
    for (int i = 0; i < int(servicos_.size()); ++i) {
        const Servico& s = servicos_[size_t(i)];
        // Same order as `kCampos` and the header labels; the value is shown with two decimals.
        const QStringList textos{QString::number(s.codigo), s.descricao,
                                 core::format_number(s.valor, core::NumberRule::Dec2), s.grupo, s.subgrupo};
        for (int c = 0; c < int(textos.size()); ++c)
            dbgridserv->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    // The cursor lands on the description column, and only when `linha` is a valid row.
    if (linha >= 0 && linha < int(servicos_.size()))
        dbgridserv->setCurrentCell(linha, 1);
}

void Tfrmbuscaserv::procurar(const QString& texto)
{
    // Clearing the text brings back the full, unfiltered list.
    if (texto.isEmpty()) {
        mostrar(lista_servicos(contexto_.shared, ordem_), false, 0);
        return;
    }
    // The prefix match is always looked for in the full list. A filtered list is read again first,
    // so a service hidden by the previous filter can still be found.
    std::vector<Servico> todos = filtrada_ ? lista_servicos(contexto_.shared, ordem_) : servicos_;
    // Example: typing "la" when a service begins with it keeps the full list with the cursor
    // there. When none begins with it, the list becomes the services matching "la", marked
    // filtered, and the next key makes the full list be read again.
    const int linha = primeiro_servico_que_comeca(todos, texto);
    if (linha >= 0)
        mostrar(std::move(todos), false, linha);
    else
        mostrar(lista_servicos(contexto_.shared, ordem_, texto), true, 0);
}

void Tfrmbuscaserv::ordenar(OrdemServico ordem)
{
    ordem_ = ordem;
    rbcodigo->setChecked(ordem == OrdemServico::Codigo);
    rbdescricao->setChecked(ordem == OrdemServico::Descricao);
    rbgrupo->setChecked(ordem == OrdemServico::Grupo);
    // Remembers the code of the current service, so the cursor can follow that service into the
    // new order.
    const std::optional<int> antes = dbgridserv->currentRow() >= 0 && dbgridserv->currentRow() < int(servicos_.size())
                                         ? std::optional<int>(servicos_[size_t(dbgridserv->currentRow())].codigo)
                                         : std::nullopt;
    // A filtered list is read again with the same text, so the filter survives the change of
    // order.
    std::vector<Servico> servicos =
        lista_servicos(contexto_.shared, ordem_, filtrada_ ? edtprocura->text() : QString());
    int linha = 0;
    // When the earlier service is missing, or there was none, the cursor goes to row 0.
    for (int i = 0; antes && i < int(servicos.size()); ++i) {
        if (servicos[size_t(i)].codigo == *antes)
            linha = i;
    }
    mostrar(std::move(servicos), filtrada_, linha);
}

} // namespace kv::sale
