/*
 * Reports features not yet available: a beep and a short message for keys, and a disabled button
 * with an extended hint.
 */
#include "ui/funcao_indisponivel.h"

#include <QWidget>

namespace kv::app {

void funcao_indisponivel(platform::Alerts& alerts)
{
    alerts.beep();
    alerts.message(kFuncaoIndisponivel);
}

void botao_indisponivel(QWidget& botao)
{
    botao.setEnabled(false);
    const QString dica = botao.toolTip();
    // For example, the hint 'Vendas' becomes 'Vendas (Disponível em breve)'; an empty hint becomes
    // the notice alone.
    botao.setToolTip(dica.isEmpty() ? kDisponivelEmBreve : dica + QStringLiteral(" (") + kDisponivelEmBreve + QLatin1Char(')'));
}

} // namespace kv::app
