#pragma once
// "Recebimento não fiscal" ("Quitação de Contas a Receber"): the customers'
// receivables, filtered and totalled, received at the counter through the
// payment screen (whole, partial, on account) or loaded into the sale. The
// marks are this screen's own: another terminal never sees nor clears them.

#include "customers/filtro_titulos.h"
#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "sale/argumentos_pagamento.h"

#include <QDialog>
#include <QSet>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace kv::customers {

inline const QString kSemVencimentos = QStringLiteral("Este cliente não tem vencimentos em aberto !");
inline const QString kCnfNaoHabilitado = QStringLiteral("O Kalvora não está habilitado para essa operação !");
inline const QString kCnfNaoAutorizado = QStringLiteral("Usuário não autorizado a realizar a operação ! (227)");
inline const QString kPerguntaBaixarMarcados = QStringLiteral("Os títulos selecionados serão baixados ?!");
inline const QString kSemClienteSelecionado = QStringLiteral("Operação não aplicável sem selecionar o cliente !");
inline const QString kTituloNaoSelecionado = QStringLiteral("Não é possível imprimir. Título não selecionado !!");
inline const QString kCadastroNaoEncontrado = QStringLiteral("O cadastro não foi encontrado !");
inline const QString kRelacionamentoNaoEncontrado = QStringLiteral("Relacionamento não encontrado !!");

// What the screen reaches outside itself for; the program fills the hooks.
struct ContextoRecebimento {
    data::Connection& shared;
    data::OperatorSession& sessao;
    platform::Alerts& alerts;
    const platform::Clock& clock;
    bool prevenda = false;  // `path`.`KV_prevenda`: the terminal only parks sales
    // The payment screen for a receipt; true when it was recorded.
    std::function<bool(const sale::ArgumentosPagamento&)> pagar;
    // "F3 - Carregar marcados": the titles go into the sale in progress.
    std::function<void(const std::vector<TituloReceber>&)> carregar_na_venda;
    // A 40-column document on the receipt printer.
    std::function<void(const QStringList&)> imprimir;
    // The customer search; the chosen code.
    std::function<std::optional<int>(QWidget* parent)> buscar_cliente;
};

class Tfrmcnf : public QDialog {
    Q_OBJECT
public:
    Tfrmcnf(ContextoRecebimento& ctx, int cliente, const QString& nome, QWidget* parent = nullptr);

    // The terminal's and the operator's refusals first, then the screen.
    static void abrir(QWidget* parent, ContextoRecebimento& ctx, int cliente, const QString& nome);

    const std::vector<TituloReceber>& titulos() const { return titulos_; }
    const TotaisTitulos& totais() const { return totais_; }
    const QSet<qint64>& marcados() const { return marcados_; }
    FiltroTitulos& filtro() { return filtro_; }
    void aplicar_filtro();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montar_tela();
    void mostrar();
    const TituloReceber* atual() const;
    bool tecla(QKeyEvent* event);
    void marcar(bool marca);  // every title listed
    void alternar_marca();
    void carregar_marcados();
    void receber(int tipoOperacao);  // F6, F2
    void pagamento_por_conta();      // F7
    void imprimir_titulo();          // F5
    void cliente_digitado();
    void relacionados(bool mesmaVenda);
    void ordenar(FiltroTitulos::Ordem ordem);

    ContextoRecebimento& ctx_;
    FiltroTitulos filtro_;
    std::vector<TituloReceber> titulos_;
    TotaisTitulos totais_;
    QSet<qint64> marcados_;
    QLineEdit* edtcliente;
    QLineEdit* edtnomecliente;
    QLineEdit* edtdocumento;
    QLineEdit* edtprocurar;
    QComboBox* cbsituacao;
    QComboBox* cbdata;
    QComboBox* cbtipo;
    QComboBox* cbmarcacao;
    QDateEdit* edtde;
    QDateEdit* edtate;
    QTableWidget* dbgrid;
    QLabel* lbtotais;
};

} // namespace kv::customers
