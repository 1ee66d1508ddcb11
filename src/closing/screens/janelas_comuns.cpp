/*
 * Opens the shared date window and the surcharge window over the parent given at construction.
 */
#include "closing/screens/janelas_comuns.h"

#include "app/windows/date_field.h"
#include "app/windows/frmselecionadata.h"
#include "closing/screens/frmtaxa.h"

namespace kv::closing {

std::optional<QDate> JanelasComuns::escolher_data(const QString& titulo, const QDate& proposta)
{
    app::Tfrmselecionadata janela(app::date_text(proposta), clock_, parent_);
    janela.setWindowTitle(titulo);
    if (janela.exec() != QDialog::Accepted)
        return std::nullopt;
    const QDate escolhida = app::date_from_text(janela.texto());
    // A cancelled window and text that does not parse as a valid date both give no date.
    return escolhida.isValid() ? std::optional<QDate>(escolhida) : std::nullopt;
}

double JanelasComuns::taxa_encargos(double valor, double taxa)
{
    // Returns what Tfrmtaxa gives for the value and the proposed rate.
    return Tfrmtaxa::perguntar(valor, taxa, alerts_, parent_);
}

} // namespace kv::closing
