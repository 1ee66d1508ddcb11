#pragma once
// The running terminal's NFC-e: its fiscal configuration read from its
// tables at each use (a setting changed in the back office counts at once),
// the sale's document built, sent and printed, the pending documents treated
// and the manager opened, all over this terminal's data, printers and mail.

#include "app/princ/consultas_do_terminal.h"
#include "closing/screens/nfce_da_receita.h"
#include "data/data_module.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "platform/system_raw_printer.h"

#include <QString>

class QWidget;

namespace kv::app {

class NfceDoTerminal final : public closing::NfceDaReceita {
public:
    // Everything must outlive the object; `tela` is the window the others
    // open over.
    NfceDoTerminal(data::DataModule& dados, platform::Alerts& alerts, const platform::Clock& clock,
                   const platform::HostIdentity& host, QWidget* tela);

    Situacao situacao(qint64 venda) override;
    fiscal::TRetorno_NFe_Sefaz emitir(qint64 venda, bool marcarItens,
                                      const std::function<QString()>& identificarConsumidor) override;
    void imprimir_danfce(qint64 venda) override;
    void abrir_gaveta() override;
    void resetar(qint64 venda) override;
    void enviar_email(QWidget* parent, qint64 venda) override;

    // The sale screen's warning panel: contingency documents still waiting.
    bool em_contingencia();
    // Transmits them and treats the other pending rows of the last days;
    // `progresso` shows what runs now. A configuration that cannot be read
    // is told to the operator.
    void processar_pendentes(const std::function<void(const QString&)>& progresso);
    // "Gerenciamento de NFCe".
    void abrir_gerenciador(QWidget* parent, data::OperatorSession& sessao);

private:
    // The `nfce` row of the sale's document, if one was recorded.
    std::optional<qint64> linha_da_venda(qint64 venda);
    void imprimir_linha(QWidget* parent, qint64 numeroNfce);
    // The e-mail window for the document of `nfce` row `numeroNfce`,
    // proposing the address of customer `cliente`.
    void enviar_email_nfce(QWidget* parent, qint64 numeroNfce, int cliente);

    data::DataModule& dados_;
    platform::Alerts& alerts_;
    const platform::Clock& clock_;
    const platform::HostIdentity& host_;
    QWidget* tela_;
    platform::SystemRawPrinter impressora_;
    // An authorised document also goes to the lookup service when set so.
    PublicacaoServicoConsultas publicacao_{dados_};
};

} // namespace kv::app
