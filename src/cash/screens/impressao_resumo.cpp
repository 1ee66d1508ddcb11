/*
 * Both print kinds go through one helper. An empty function shows the unavailable-function notice.
 * A PrintError from the job is beeped and its message shown, while other exceptions propagate.
 */
#include "cash/screens/impressao_resumo.h"

#include "platform/text_printer.h"
#include "ui/funcao_indisponivel.h"

namespace kv::cash {
namespace {

template <typename Impressao, typename... Args>
void imprimir(const Impressao& impressao, platform::Alerts& alerts, const Args&... args)
{
    if (!impressao) {
        app::funcao_indisponivel(alerts);
        return;
    }
    try {
        impressao(args...);
    } catch (const platform::PrintError& e) {
        alerts.beep();
        alerts.message(e.message());
    }
}

} // namespace

void imprimir80(const ImpressaoResumo& impressao, platform::Alerts& alerts, const QStringList& linhas)
{
    imprimir(impressao.imprimir80, alerts, linhas);
}

void imprimir_pagina(const ImpressaoResumo& impressao, platform::Alerts& alerts, const ResumoTurno& resumo,
                     double valorTotal)
{
    imprimir(impressao.imprimir_pagina, alerts, resumo, valorTotal);
}

} // namespace kv::cash
