#pragma once
// "Pesquisa em PRÉ VOZORI": stored pre-sales and quotes found by status and
// typed text, then loaded, printed, reactivated or deleted.

#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/data_folder_files.h"
#include "presale/busca_pre_venda.h"
#include "presale/screens/impressao_pre_venda.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kv::presale {

struct ContextoBuscaPre {
    data::Connection& shared;
    data::OperatorSession& sessao;
    platform::Alerts& alerts;
    const platform::Clock& clock;
    platform::DataFolderFiles& arquivos;
    QString computador;
    ConfiguracaoPreVenda config;
    ImpressaoPreVenda& impressao;
};

// The record the operator chose to load.
struct PreVendaEscolhida {
    qint64 numero = 0;
    bool recarregar = false;  // already loaded ("B"): access 245 was given
};

inline const QString kNaoSelecionada = QStringLiteral("Não foi selecionada PRÉ VENDA para a operação");
inline const QString kJaCarregada = QStringLiteral("A pré venda selecionada já foi carregada. Continuar ?!");
inline const QString kNaoAutorizado = QStringLiteral("Usuário não autorizado a efetuar a operação !");

class Tfrmbuscapre : public QDialog {
    Q_OBJECT
public:
    // `carregar`: the caller loads the record chosen; false to browse.
    // `orcamentos`: opens on the open quotes instead of the open pre-sales.
    Tfrmbuscapre(ContextoBuscaPre contexto, bool carregar, bool orcamentos, qint64 numero_pre_venda,
                 QWidget* parent = nullptr);

    static std::optional<PreVendaEscolhida> escolher(QWidget* parent, ContextoBuscaPre contexto, bool orcamentos);

    const std::optional<PreVendaEscolhida>& escolhida() const { return escolhida_; }

    QLineEdit* edtprocura;
    QTableWidget* dbgrid;
    QLabel* lbstatus;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The grid moves its cursor; every other key is the screen's.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void filtrar(StatusBusca status);
    void listar(qint64 posicionar);
    qint64 atual() const;
    // The record under the cursor; 0, after telling the operator, when none.
    qint64 selecionada(const QString& semRegistro);
    QString status_atual() const;
    void carregar();
    void apagar();
    void reativar();
    void limpar_fechadas();
    void imprimir();
    void com_guarda(const std::function<void()>& passo);

    ContextoBuscaPre c_;
    BuscaPreVenda busca_;
    bool carregar_;
    StatusBusca status_;
    QString texto_;
    std::optional<PreVendaEscolhida> escolhida_;
};

} // namespace kv::presale
