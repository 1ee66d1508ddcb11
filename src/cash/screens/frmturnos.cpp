/*
 * The closed-shift dialog. Tab 1 lists the closed shifts that match the filter fields, and tab 2
 * shows the selected shift's totals, its per-form and per-kind grids and its movements, and can
 * print them. Switching tabs does the work: entering tab 1 applies the filter again, and entering
 * tab 2 summarises the selected row or falls back to tab 1. Each step the operator starts runs
 * through protegido. Keys reach tecla through eventFilter on the grids and filter fields. turnos_
 * holds the rows last listed, in grid order.
 */
#include "cash/screens/frmturnos.h"

#include "cash/screens/grades_resumo.h"
#include "ui/grade_leitura.h"
#include "cash/screens/totais_resumo.h"
#include "ui/date_field.h"
#include "ui/guarda_erro_banco.h"
#include "cash/resumo_turno.h"
#include "cash/impressao_resumo_turno.h"
#include "data/operators/operator_directory.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::cash {
namespace {

// Empty text for a missing store or register, so the grid cell stays blank instead of showing
// zero.
QString opcional(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QString();
}

// Reads the trimmed text as an int, or nullopt when it is empty or not a number. For example, " 12
// " gives 12 and "" gives nullopt, so an empty filter field means no filter.
std::optional<int> numero(const QLineEdit* edit)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Accepts up to nine digits, or none. Nine digits always fit an int, so numero fails only on empty
// text.
QLineEdit* campo_numerico(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edit));
    return edit;
}

} // namespace

Tfrmturnos::Tfrmturnos(data::Connection& shared, const platform::Clock& clock, platform::Alerts& alerts,
                       ImpressaoResumo impressao, QWidget* parent)
    : QDialog(parent), db_(shared), clock_(clock), alerts_(alerts), impressao_(std::move(impressao))
{
    setWindowTitle(QStringLiteral("Turnos fechados"));
    setModal(true);
    auto* banner = new QLabel(QStringLiteral("Fechamentos realizados"), this);
    banner->setObjectName(QStringLiteral("lbtitulo"));
    abas_ = new QTabWidget(this);
    abas_->addTab(criar_aba_turnos(), QStringLiteral("&1 - Turnos"));
    abas_->addTab(criar_aba_resumo(), QStringLiteral("&2 - Resumo de Fechamento"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(abas_);
    // resumiu becomes true only when resumir returns true. If resumir returns false, or the guard
    // catches an error before the assignment, the dialog goes back to tab 1.
    connect(abas_, &QTabWidget::currentChanged, this, [this](int index) {
        bool resumiu = false;
        protegido([&] {
            if (index == 0)
                btaplicarClick();
            else
                resumiu = resumir();
        });
        // This setCurrentIndex(0) fires currentChanged again with index 0, which applies the
        // filter once more.
        if (index == 1 && !resumiu)
            abas_->setCurrentIndex(0);
    });
    // First load. Empty date fields become the current month.
    protegido([this] { btaplicarClick(); });
    gridturnos->setFocus();
}

QWidget* Tfrmturnos::criar_aba_turnos()
{
    auto* page = new QWidget(this);
    // The column order here must match the QStringList that mostrar_turnos builds for each row.
    gridturnos = app::grade_leitura("gridturnos",
                       {"Nro.", "Dt. Abertura", "Hora Abertura", "Dt Fechamento", "Hora Fechamento", "Saldo R$",
                        "Operador", "Nome do Operador", "Loja", "Caixa", "Série", "Terminal", "Entrada R$",
                        "Saida R$", "COO Inicial", "COO Final"},
                       page);
    // The filter sends Enter and F10 on the grid to tecla.
    gridturnos->installEventFilter(this);
    // A double-click opens tab 2, and the tab handler then summarises the current row.
    connect(gridturnos, &QTableWidget::cellDoubleClicked, this, [this] { abas_->setCurrentIndex(1); });

    edtdtinicial = app::make_date_field("edtdtinicial", page);
    edtdtfinal = app::make_date_field("edtdtfinal", page);
    edtoperador = campo_numerico("edtoperador", page);
    lbnomeoperador = new QLabel(page);
    lbnomeoperador->setObjectName(QStringLiteral("lbnomeoperador"));
    edtterminal = new QLineEdit(page);
    edtterminal->setObjectName(QStringLiteral("edtterminal"));
    edtloja = campo_numerico("edtloja", page);
    edtcaixa = campo_numerico("edtcaixa", page);
    // Enter and Down in tecla move focus through the fields in this order, from date to register.
    filtros_ = {edtdtinicial, edtdtfinal, edtoperador, edtterminal, edtloja, edtcaixa};
    for (QLineEdit* edit : filtros_)
        edit->installEventFilter(this);

    auto* btaplicar = new QPushButton(QStringLiteral("&Aplicar"), page);
    btaplicar->setObjectName(QStringLiteral("btaplicar"));
    // The button is not auto-default, so Enter does not press it. Enter in the filter fields moves
    // focus instead.
    btaplicar->setAutoDefault(false);
    connect(btaplicar, &QPushButton::clicked, this, [this] { protegido([this] { btaplicarClick(); }); });

    auto* filtro = new QGridLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Dt.Inícial"), page), 0, 0);
    filtro->addWidget(edtdtinicial, 1, 0);
    filtro->addWidget(new QLabel(QStringLiteral("Dt.Final"), page), 0, 1);
    filtro->addWidget(edtdtfinal, 1, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Operador"), page), 0, 2);
    filtro->addWidget(edtoperador, 1, 2);
    filtro->addWidget(lbnomeoperador, 1, 3);
    filtro->addWidget(new QLabel(QStringLiteral("Terminal"), page), 0, 4);
    filtro->addWidget(edtterminal, 1, 4);
    filtro->addWidget(new QLabel(QStringLiteral("Loja"), page), 0, 5);
    filtro->addWidget(edtloja, 1, 5);
    filtro->addWidget(new QLabel(QStringLiteral("Caixa"), page), 0, 6);
    filtro->addWidget(edtcaixa, 1, 6);
    filtro->addWidget(btaplicar, 1, 7);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(gridturnos);
    layout->addWidget(new QLabel(QStringLiteral("F10 - Opções de filtragem"), page));
    layout->addLayout(filtro);
    return page;
}

QWidget* Tfrmturnos::criar_aba_resumo()
{
    auto* page = new QWidget(this);
    totais_ = new TotaisResumo(page);
    gridformas = grade_formas(page);
    gridoperacoes = grade_operacoes(page);
    gridmovimentos = grade_movimentos(page);
    // These grids are filtered too, so F5 and F2 work while any of them has focus.
    for (QTableWidget* grid : {gridformas, gridoperacoes, gridmovimentos})
        grid->installEventFilter(this);

    auto* btimprimir = new QPushButton(QStringLiteral("F5 - &Imprimir resumo"), page);
    btimprimir->setObjectName(QStringLiteral("btimprimir"));
    // The button and check box take no focus. Focus stays on a filtered grid, where F5 and F2 are
    // caught.
    btimprimir->setFocusPolicy(Qt::NoFocus);
    btimprimir->setAutoDefault(false);
    connect(btimprimir, &QPushButton::clicked, this, [this] { protegido([this] { btimprimirClick(); }); });
    chkdetalhes = new QCheckBox(QStringLiteral("F2 - Imprimir detalhes"), page);
    chkdetalhes->setObjectName(QStringLiteral("chkdetalhes"));
    chkdetalhes->setFocusPolicy(Qt::NoFocus);

    auto* topo = new QHBoxLayout;
    topo->addLayout(totais_->layout());
    topo->addWidget(gridformas);
    topo->addWidget(gridoperacoes);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(topo);
    layout->addWidget(gridmovimentos);
    auto* comandos = new QHBoxLayout;
    comandos->addWidget(btimprimir);
    comandos->addWidget(chkdetalhes);
    layout->addLayout(comandos);
    return page;
}

void Tfrmturnos::btaplicarClick()
{
    // Empty or invalid dates fall back to today's month. For example, a day in February 2024 gives
    // the 1st to the 29th.
    const QDate hoje = clock_.today();
    QDate inicio = app::date_from_text(edtdtinicial->text());
    QDate fim = app::date_from_text(edtdtfinal->text());
    if (!inicio.isValid())
        inicio = primeiro_dia_do_mes(hoje);
    if (!fim.isValid())
        fim = ultimo_dia_do_mes(hoje);
    // The dates are written back, so the fields show the period actually queried.
    edtdtinicial->setText(app::date_text(inicio));
    edtdtfinal->setText(app::date_text(fim));
    // An empty operator, store or register field adds no condition. The terminal text is trimmed,
    // and when empty it adds no condition either.
    turnos_ = listar_turnos_fechados(
        db_, {inicio, fim, numero(edtoperador), edtterminal->text().trimmed(), numero(edtloja), numero(edtcaixa)});
    mostrar_turnos();
}

void Tfrmturnos::mostrar_turnos()
{
    QList<QStringList> rows;
    for (const TurnoFechado& t : turnos_) {
        rows << QStringList{QString::number(t.numero), app::date_text(t.dti), documents::hora_impressa(t.hi), app::date_text(t.dtf),
                            documents::hora_impressa(t.hf), documents::dinheiro(t.saldo), QString::number(t.codigo), t.nome, opcional(t.loja),
                            opcional(t.caixa), t.serie, t.terminal, documents::dinheiro(t.entrada), documents::dinheiro(t.saida), t.cooi,
                            t.coof};
    }
    // Columns 0, 5, 12 and 13 are the shift number, the balance, and the money in and out.
    app::preencher_grade(gridturnos, rows, {0, 5, 12, 13});
    // The first row is selected, so a summary or print right after loading has a current row.
    if (!rows.isEmpty())
        gridturnos->selectRow(0);
}

// Returns a pointer into turnos_, valid until the next load replaces the vector. With no current
// row, it beeps, warns and returns null.
const TurnoFechado* Tfrmturnos::selecionado()
{
    const int row = gridturnos->currentRow();
    if (row < 0 || row >= int(turnos_.size())) {
        alerts_.beep();
        alerts_.message(QStringLiteral("Não há fechamento para calcular !"));
        return nullptr;
    }
    return &turnos_[std::size_t(row)];
}

void Tfrmturnos::btimprimirClick()
{
    const TurnoFechado* turno = selecionado();
    if (!turno)
        return;
    // With no chooser, the 80-column text is printed. Nenhuma means the operator went back, so
    // nothing prints.
    const TipoImpressao tipo = impressao_.escolher_tipo ? impressao_.escolher_tipo() : TipoImpressao::Texto80;
    if (tipo == TipoImpressao::Nenhuma)
        return;
    // The summary is read again from the database by shift number on every print.
    const ResumoTurno resumo = resumir_turno(db_, turno->numero);
    if (tipo == TipoImpressao::Texto80)
        imprimir80(impressao_, alerts_, resumo40_turno_fechado(resumo, chkdetalhes->isChecked(), clock_.now()));
    else
        // The closed shift's stored balance, not one computed again.
        imprimir_pagina(impressao_, alerts_, resumo, resumo.saldo);
}

bool Tfrmturnos::resumir()
{
    const TurnoFechado* turno = selecionado();
    if (!turno)
        return false;
    // Same summary source as printing. Focus moves to the forms grid, where F5 and F2 are caught.
    const ResumoTurno resumo = resumir_turno(db_, turno->numero);
    totais_->mostrar(resumo);
    mostrar_formas(gridformas, resumo.formas);
    mostrar_operacoes(gridoperacoes, resumo.operacoes);
    mostrar_movimentos(gridmovimentos, resumo.movimentos);
    gridformas->setFocus();
    return true;
}

// An empty field clears the name and passes. An unknown code beeps, warns and returns false, so
// tecla keeps focus on the field.
bool Tfrmturnos::buscar_operador()
{
    const std::optional<int> codigo = numero(edtoperador);
    lbnomeoperador->clear();
    if (!codigo)
        return true;
    const std::optional<QString> nome = data::OperatorDirectory(db_).nome(*codigo);
    if (!nome) {
        alerts_.beep();
        alerts_.message(QStringLiteral("O atendente solicitado não foi encontrado !"));
        return false;
    }
    lbnomeoperador->setText(*nome);
    return true;
}

bool Tfrmturnos::protegido(const std::function<void()>& passo)
{
    return app::guarda_erro_banco(alerts_, passo);
}

// Only key presses are handled here. If the guard catches an error, usada stays false and the key
// goes on to normal handling.
bool Tfrmturnos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    bool usada = false;
    protegido([&] { usada = tecla(watched, event); });
    return usada;
}

bool Tfrmturnos::tecla(QObject* watched, QEvent* event)
{
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // On tab 2, F5 and F2 are taken whichever watched widget has them.
    if (abas_->currentIndex() == 1 && (key == Qt::Key_F5 || key == Qt::Key_F2)) {
        if (key == Qt::Key_F5)
            btimprimirClick();
        else
            chkdetalhes->toggle();
        return true;
    }
    if (watched == gridturnos) {
        if (enter) {
            abas_->setCurrentIndex(1);
            return true;
        }
        if (key == Qt::Key_F10) {
            edtdtinicial->setFocus();
            edtdtinicial->selectAll();
            return true;
        }
        // Other keys keep the grid's normal navigation.
        return QDialog::eventFilter(watched, event);
    }
    // The summary grids are not in filtros_, so for them index is -1.
    const int index = int(filtros_.indexOf(qobject_cast<QLineEdit*>(watched)));
    if (index >= 0) {
        if (enter || key == Qt::Key_Down) {
            // Only Enter in the operator field looks up the name. An unknown code keeps focus
            // there, while Down skips the lookup.
            if (watched == edtoperador && enter && !buscar_operador())
                return true;
            // Clamped, so Enter on the last field (register) stays on it instead of running past
            // the list.
            filtros_.at(std::min(index + 1, int(filtros_.size()) - 1))->setFocus();
            return true;
        }
        // Up from any filter field applies the filter and returns to the list.
        if (key == Qt::Key_Up) {
            btaplicarClick();
            gridturnos->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrmturnos::keyPressEvent(QKeyEvent* event)
{
    // Escape on tab 2 returns to tab 1, which applies the filter again through currentChanged. On
    // tab 1, Escape closes the dialog.
    if (event->key() == Qt::Key_Escape) {
        if (abas_->currentIndex() == 1) {
            abas_->setCurrentIndex(0);
            gridturnos->setFocus();
        } else {
            reject();
        }
        return;
    }
    // Return and Enter never reach QDialog, so they cannot press a default button or accept the
    // dialog.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        QDialog::keyPressEvent(event);
}

} // namespace kv::cash
