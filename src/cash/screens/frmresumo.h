#pragma once
// "Resumo de terminal": what the drawer of the current shift should hold,
// what was cancelled in it, its prints, and the command that closes it.

#include "cash/cancelamentos_turno.h"
#include "cash/resumo_turno.h"
#include "cash/screens/impressao_resumo.h"
#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/host_identity.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QTabWidget;
class QTableWidget;

namespace kv::cash {

class TotaisResumo;

inline const QString kNaoProvenienteDeVenda = QStringLiteral("O lançamento selecionado não é proveniente de venda !");
inline const QString kNaoHabilitado = QStringLiteral("O Kalvora não está habilitado para essa operação !");
inline const QString kDesejaFecharCaixa = QStringLiteral("Deseja fechar o caixa ?!");
inline const QString kImprimirResumo = QStringLiteral("Imprimir resumo ?!");

struct ContextoResumo {
    data::Connection& shared;
    data::Connection& local;
    const platform::Clock& clock;
    const platform::HostIdentity& host;
    platform::Alerts& alerts;
    data::OperatorSession& sessao;
    int turno = 0;
    ImpressaoResumo impressao;
    // "F3 - Ver movimento": the completed-sales browser on one sale; none:
    // this terminal has no browser yet.
    std::function<void(qint64 cupom)> ver_venda;
};

class Tfrmresumo : public QDialog {
    Q_OBJECT
public:
    Tfrmresumo(ContextoResumo contexto, QWidget* parent = nullptr);

    // Shows the screen modally; true when the shift was closed (the program
    // then ends).
    static bool executar(QWidget* parent, ContextoResumo contexto);

    // The summary computed again, as at every activation.
    void calcular();
    void mostrar_passo(const QString& passo);
    void btabrevendaClick(); // F3
    void resumo40();         // F5
    void btfecharClick();    // F6
    void resumow();          // F7
    bool turno_encerrado() const { return encerrado_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* criar_totais();
    QWidget* criar_detalhes();
    void mostrar_cancelamentos();
    void mostrar_itens_cancelados();
    // Every step the operator starts runs under the screens' error guard.
    void protegido(const std::function<void()>& passo);
    void imprimir80();

    ContextoResumo ctx_;
    ResumoTurno resumo_;
    CancelamentosTurno cancelamentos_;
    bool encerrado_ = false;
    QLabel* lbtitulo;
    TotaisResumo* totais_;
    QTableWidget* gridformas;
    QTableWidget* gridoperacoes;
    QLabel* lbreceitasqtde;
    QLabel* lbreceitasvalor;
    QLabel* lbitensqtde;
    QLabel* lbitensvalor;
    QTabWidget* abas_;
    QTableWidget* gridmovimentos;
    QTableWidget* griddevolucoes;
    QTableWidget* gridcancelados;
    QCheckBox* chkdetalhes;
};

} // namespace kv::cash
