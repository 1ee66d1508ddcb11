#pragma once
// "Utilitários diversos": the hub of the counter's other work, opened by F11
// of the sale screen. Each entry opens its subsystem's window; entries whose
// window the terminal does not have yet are shown disabled.

#include "app/princ/janelas_da_venda.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QPushButton;

namespace kv::app {

inline const QString kUsuarioNaoAutorizado = QStringLiteral("Usuário não autorizado a realizar a operação !");

struct ContextoUtilitarios {
    platform::Alerts& alerts;
    data::OperatorSession& sessao;
    bool paygotef = false; // `path`.`paygotef`: the TEF administration entry
    // "J - Resumo e troca de operador": true when the shift was closed there.
    std::function<bool()> resumo{};
    // "N - Turnos fechados".
    std::function<void()> turnos{};
    // "S - Gerenciador de NFCe emitida".
    std::function<void()> gerenciador_nfce{};
    // "D - Lançar perdas": true when the goods on the sale screen were
    // written off.
    std::function<bool()> perdas{};
    // "F - Recebimento de títulos": the receivables of every customer.
    std::function<void()> recebimento{};
    // "T - Administrativo TEF PAY GO": the card interface's administrative
    // menu, with `paygotef`.
    std::function<void()> administrativo_tef{};
    // "L - Controle de convenio": the customers' agreement accounts.
    std::function<void()> convenio{};
};

class Tfrmfiscal : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmfiscal(ContextoUtilitarios contexto, QWidget* parent = nullptr);

    // Shows the menu modally.
    static DesfechoUtilitarios executar(QWidget* parent, ContextoUtilitarios contexto);

    // The entry of `tecla` (a letter in either case, or a digit).
    void pressionar(QChar tecla);
    DesfechoUtilitarios desfecho() const { return desfecho_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs the entry behind the button when it is enabled.
    void entrar(QPushButton* botao);
    void resumo();
    void turnos();
    void perdas();
    void convenio();
    bool autorizado(int acesso);

    ContextoUtilitarios ctx_;
    QHash<QChar, QPushButton*> teclas_;
    DesfechoUtilitarios desfecho_ = DesfechoUtilitarios::Nada;
};

} // namespace kv::app
